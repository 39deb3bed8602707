// The pango layouts of the toolkit's texts, made once per font, text and style and reused on every
// paint and measure (a layout and its font description cost more than drawing the text). Each
// thread has its own cache; a full cache starts over.
#pragma once

#include <list>
#include <string>
#include <unordered_map>

#include "platform/dui/TImageInfo.h"
#include "platform/win32/wintypes.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

class CTextLayoutCache {
 public:
  static constexpr size_t kMaxLayouts = 2048;

  // The calling thread's cache.
  static CTextLayoutCache& ForThisThread();

  ~CTextLayoutCache();

  // A layout of the text for drawing on cr (brought up to date with cr's font options); owned by
  // the cache, valid until the next call on this thread.
  PangoLayout* Layout(cairo_t* cr, const TFontInfo* font, const wchar_t* text, UINT style, int width, bool html);
  size_t Size() const { return m_layouts.size(); }
  void Clear();

 private:
  std::unordered_map<std::wstring, PangoLayout*> m_layouts;
};
