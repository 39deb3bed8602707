// Lays a rich edit's content out with pango, one layout per paragraph (kept while the paragraph
// does not change, so appending to a long text lays out only what is new), and paints it: text
// runs in their formats, embedded objects in the places their shape attributes keep, the selection
// and the caret. Coordinates here are content coordinates: (0, 0) is the top-left corner of the
// text area when it is not scrolled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dui/CRichEditModel.h"
#include "platform/dui/UIDefine.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

struct RichEditLook {
  DWORD textColor = 0xFF000000;      // ARGB, for CFE_AUTOCOLOR text
  DWORD linkColor = 0xFF0000FF;      // detected URLs
  DWORD selectionColor = 0xFFB3D7FF;
  DWORD inactiveSelectionColor = 0xFFE0E0E0;
  bool autoUrl = false;
  bool wrap = true;
};

class CRichEditLayout {
 public:
  CRichEditLayout();
  ~CRichEditLayout();
  CRichEditLayout(const CRichEditLayout&) = delete;
  CRichEditLayout& operator=(const CRichEditLayout&) = delete;

  // Lays out for a text area width in pixels (0 or less: no wrapping). Cheap when neither the
  // content, the width nor the look changed since the last call, and only what changed is laid
  // out again. One layout per model (it takes the model's changed-from position).
  void Update(const CRichEditModel& model, int width, const RichEditLook& look);

  // Forgets every layout (objects changed their size, say): the next Update lays out all.
  void Reset() { m_width = -2; }

  int ContentHeight() const { return m_height; }
  int LineCount() const { return m_lineCount; }
  // The position nearest to point (content coordinates).
  int PositionAt(POINT point) const;
  // The caret's rectangle at position (content coordinates, 1 pixel wide).
  RECT CaretRect(const CRichEditModel& model, int position) const;
  // The number of the display line that holds position, from 0.
  int LineOf(const CRichEditModel& model, int position) const;
  // The rectangle an object at position is drawn in (content coordinates); empty when none.
  RECT ObjectRect(const CRichEditModel& model, int position) const;

  // Paints into cr: origin is the top-left corner of the text area in cr's coordinates, scrolled
  // up by scrollY; only paragraphs crossing clip (cr's coordinates) are drawn.
  void Paint(cairo_t* cr, const CRichEditModel& model, POINT origin, int scrollY, const RECT& clip,
             bool focused, bool showCaret);

 private:
  struct Line {
    int top = 0;       // within the paragraph box
    int height = 0;
    int baseline = 0;  // within the paragraph box
    int x = 0;         // the line's left edge in the layout (alignment), pixels
  };
  struct Paragraph {
    // The key: what the layout was made from.
    std::wstring text;
    std::vector<std::uint32_t> formats;
    std::uint32_t endFormat = 0;
    RichParaFormat para;
    std::vector<SIZE> objectSizes;
    // The result.
    PangoLayout* layout = nullptr;
    std::vector<int> byteOffsets;  // per character, and one past the end
    std::vector<Line> lines;
    int height = 0;
    int indent = 0;  // start indent, pixels
    ~Paragraph();
  };
  struct Placed {
    std::shared_ptr<Paragraph> paragraph;
    int top = 0;
    int start = 0;  // first character position
    int firstLine = 0;
  };

  std::shared_ptr<Paragraph> Build(const CRichEditModel& model, const CRichEditModel::Span& span, int width,
                                   std::vector<SIZE> sizes, const RichEditLook& look);
  const Placed* PlacedAt(int y) const;
  const Placed* PlacedOf(const CRichEditModel& model, int position) const;
  int LineOfByte(const Paragraph& p, int byte) const;

  PangoContext* m_context = nullptr;
  std::unordered_multimap<std::uint64_t, std::shared_ptr<Paragraph>> m_cache;
  std::vector<Placed> m_placed;
  std::vector<std::uint64_t> m_placedKeys;  // the cache key of each placed paragraph
  std::uint64_t m_revision = 0;
  int m_width = -1;
  DWORD m_lookKey = 0;
  bool m_lookAuto = false;
  bool m_lookWrap = true;
  int m_height = 0;
  int m_lineCount = 0;
  RichEditLook m_look;
};
