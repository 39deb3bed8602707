/*
 * Lays out a control's text with Pango, on a cairo context for drawing or on a free-standing
 * layout for measuring. Each call builds a font description from the HFONT, sets it with the UTF-8
 * text on a new layout and releases both before it returns, so nothing is cached between calls.
 * Pango counts UTF-8 bytes while the callers count wchar_t units, so Width and IndexAt convert
 * between the two.
 */
#include "platform/win32/ControlText.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/win32/GdiObjects.h"
#include "platform/win32/Utf8.h"

namespace control_text {

namespace {

constexpr int kDefaultPixelHeight = 13;

// The caller must free the result. Missing parts fall back one by one: no font or an empty face
// gives "Sans", no positive height gives 13 pixels, an unknown font gets weight 400.
PangoFontDescription* DescriptionOf(HFONT font) {
  GdiObjects::FontInfo info;
  const bool known = font && GdiObjects::FontOf(font, info);
  PangoFontDescription* description = pango_font_description_new();
  const std::string face = known && !info.face.empty() ? Utf8::FromWide(info.face) : std::string("Sans");
  pango_font_description_set_family(description, face.c_str());
  const int pixels = known && info.pixelHeight > 0 ? info.pixelHeight : kDefaultPixelHeight;
  // Absolute sizes are in Pango units and are not scaled by the resolution: 13 pixels become 13 *
  // 1024 = 13312.
  pango_font_description_set_absolute_size(description, pixels * PANGO_SCALE);
  pango_font_description_set_weight(description, static_cast<PangoWeight>(known ? info.weight : 400));
  if (known && info.italic) pango_font_description_set_style(description, PANGO_STYLE_ITALIC);
  return description;
}

PangoLayout* MeasuringLayout(const std::string& utf8, HFONT font) {
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(map);
  PangoLayout* layout = pango_layout_new(context);
  // The layout holds its own reference to the context, so this drops just the local one. The
  // layout itself passes to the caller, who must unref it.
  g_object_unref(context);
  PangoFontDescription* description = DescriptionOf(font);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  return layout;
}

// The byte offset of character count in the UTF-8 form.
int ByteIndex(const std::wstring& text, size_t count) {
  return static_cast<int>(Utf8::FromWide(text.substr(0, std::min(count, text.size()))).size());
}

}  // namespace

void Draw(_cairo* cr, const std::wstring& text, HFONT font, const RECT& area, int align, Colour colour, int x0) {
  if (!cr) return;
  const std::string utf8 = Utf8::FromWide(text);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* description = DescriptionOf(font);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  const int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
  int x = area.left + x0;
  // In an area 100 wide, a text of 40 starts 30 from the left when centred and 60 when
  // right-aligned. x0 counts for left alignment alone.
  if (align == 1) x = area.left + (areaWidth - width) / 2;
  else if (align == 2) x = area.right - width;
  const int y = area.top + (areaHeight - height) / 2;
  cairo_save(cr);
  // Cuts off text larger than the area; cairo_restore lifts the clip and the colour again.
  cairo_rectangle(cr, area.left, area.top, areaWidth, areaHeight);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
}

int Width(const std::wstring& text, size_t count, HFONT font) {
  PangoLayout* layout = MeasuringLayout(Utf8::FromWide(text), font);
  PangoRectangle position;
  // A count past the end is clamped, which yields the position behind the last character.
  pango_layout_index_to_pos(layout, ByteIndex(text, count), &position);
  g_object_unref(layout);
  return PANGO_PIXELS(position.x);
}

size_t IndexAt(const std::wstring& text, int x, HFONT font) {
  const std::string utf8 = Utf8::FromWide(text);
  PangoLayout* layout = MeasuringLayout(utf8, font);
  int index = 0, trailing = 0;
  // A negative x counts as the start. For "abc" with x in the right half of b, index is 1 and
  // trailing is 1, so the result is 2.
  pango_layout_xy_to_index(layout, std::max(0, x) * PANGO_SCALE, 0, &index, &trailing);
  g_object_unref(layout);
  // Characters before the byte index, plus the one the point lies behind.
  const size_t before = Utf8::ToWide(utf8.substr(0, static_cast<size_t>(index))).size();
  return std::min(text.size(), before + static_cast<size_t>(trailing > 0 ? 1 : 0));
}

// The pixel size comes from the logical rectangle, so the height follows the font and not the ink
// of these two letters.
int LineHeight(HFONT font) {
  PangoLayout* layout = MeasuringLayout("Ag", font);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  return height;
}

}  // namespace control_text
