/*
 * Creates fonts and brushes as small heap records and registers each pointer in one table of live
 * handles, guarded by one mutex. Lookups and deletion consult the table before they touch the
 * record, so an unknown or already deleted handle yields false instead of being dereferenced.
 */
#include "platform/win32/GdiObjects.h"

#include <cstdlib>
#include <map>
#include <mutex>

struct HFONT__ {
  GdiObjects::FontInfo info;
};
struct HBRUSH__ {
  COLORREF color;
};

namespace {

std::mutex g_lock;
// Allocated once and not destroyed at exit, so handles can still be released by destructors of
// static objects.
std::map<HGDIOBJ, bool>& Live() {  // true: a font, false: a brush
  static auto* live = new std::map<HGDIOBJ, bool>();
  return *live;
}

// The caller must hold g_lock.
bool Is(HGDIOBJ object, bool font) {
  auto it = Live().find(object);
  return it != Live().end() && it->second == font;
}

}  // namespace

HFONT CreateFontW(int height, int, int, int, int weight, DWORD italic, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                  LPCWSTR faceName) {
  auto* font = new HFONT__;
  font->info.face = faceName ? faceName : L"";
  // A cell height holds some leading above the characters; about a fifth of it.
  font->info.pixelHeight = height < 0 ? -height : height * 4 / 5;
  // Negative heights lose their sign (-13 gives 13), positive ones are scaled (20 gives 16), and 0
  // stays 0, the default size.
  font->info.weight = weight == FW_DONTCARE ? FW_NORMAL : weight;
  font->info.italic = italic != 0;
  std::lock_guard<std::mutex> guard(g_lock);
  Live()[font] = true;
  return font;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto* brush = new HBRUSH__{color};
  std::lock_guard<std::mutex> guard(g_lock);
  Live()[brush] = false;
  return brush;
}

namespace GdiObjects {

bool FontOf(HFONT font, FontInfo& info) {
  std::lock_guard<std::mutex> guard(g_lock);
  if (!Is(font, true)) return false;
  info = font->info;
  return true;
}

bool BrushColorOf(HBRUSH brush, COLORREF& color) {
  std::lock_guard<std::mutex> guard(g_lock);
  if (!Is(brush, false)) return false;
  color = brush->color;
  return true;
}

bool DeleteFontOrBrush(HGDIOBJ object) {
  std::lock_guard<std::mutex> guard(g_lock);
  auto it = Live().find(object);
  if (it == Live().end()) return false;
  // The handle is untyped, so the stored flag picks the type that delete needs.
  if (it->second) delete static_cast<HFONT__*>(object);
  else delete static_cast<HBRUSH__*>(object);
  Live().erase(it);
  return true;
}

}  // namespace GdiObjects
