// The video view's picture before class: a board with a clock and the line "课程即将开始".
#include <pango/pangocairo.h>

#include <cmath>

#include "tools/skinart/SkinArt.h"

namespace {

using skinart::RoundedRect;

// Draws text centred on cx, with y as the top of the layout and not the baseline. Font and text
// must be set before the size is read, as the width decides the starting x.
void CenteredText(cairo_t* cr, const char* text, const char* font, double cx, double y) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* description = pango_font_description_from_string(font);
  pango_layout_set_font_description(layout, description);
  pango_layout_set_text(layout, text, -1);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  cairo_move_to(cr, cx - w / 2.0, y);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(description);
  g_object_unref(layout);
}

// The board and clock use fixed coordinates made for a 400 by 280 picture; only the text follows W
// and H, so a new size would need the numbers changed.
void DrawClassStart(cairo_t* cr, double W, double H) {
  // The board: a dark green slate in a wooden frame, on two legs.
  cairo_set_source_rgb(cr, 0.55, 0.38, 0.22);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 150, 190);
  cairo_line_to(cr, 128, 236);
  cairo_move_to(cr, 250, 190);
  cairo_line_to(cr, 272, 236);
  cairo_stroke(cr);
  // The frame reuses the legs' brown and covers their upper ends: it reaches down to y 194, they
  // start at 190.
  RoundedRect(cr, 96, 34, 208, 160, 10);
  cairo_fill(cr);
  RoundedRect(cr, 106, 44, 188, 140, 6);
  // The gradient spans the slate's own top and bottom, 44 to 184.
  cairo_pattern_t* slate = cairo_pattern_create_linear(0, 44, 0, 184);
  cairo_pattern_add_color_stop_rgb(slate, 0, 0.16, 0.36, 0.30);
  cairo_pattern_add_color_stop_rgb(slate, 1, 0.10, 0.26, 0.22);
  cairo_set_source(cr, slate);
  cairo_fill(cr);
  cairo_pattern_destroy(slate);

  // A clock on the slate, its hands at nine.
  const double cx = 200, cy = 112, r = 46;
  cairo_set_source_rgb(cr, 0.96, 0.97, 0.95);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.93, 0.55, 0.18);
  cairo_set_line_width(cr, 5);
  // A 5 wide line at r - 2.5 covers radii 41 to 46, so the rim ends flush with the face.
  cairo_arc(cr, cx, cy, r - 2.5, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.25, 0.28, 0.32);
  for (int i = 0; i < 12; ++i) {
    // The angle is counted clockwise from twelve, hence sin for x and minus cos for y. For i = 3
    // the mark runs from (232, 112) to (240, 112); every third mark is longer and thicker.
    const double a = i * M_PI / 6;
    const double inner = i % 3 == 0 ? r - 14 : r - 10;
    cairo_set_line_width(cr, i % 3 == 0 ? 3 : 1.5);
    cairo_move_to(cr, cx + inner * std::sin(a), cy - inner * std::cos(a));
    cairo_line_to(cr, cx + (r - 6) * std::sin(a), cy - (r - 6) * std::cos(a));
    cairo_stroke(cr);
  }
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - 24);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx - 32, cy);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, 4, 0, 2 * M_PI);
  cairo_fill(cr);

  // The line under the board.
  cairo_set_source_rgb(cr, 0.92, 0.94, 0.97);
  // At 400 by 280 the text is centred on x 200 and its top is at y 240, below the legs.
  CenteredText(cr, "课程即将开始", "WenQuanYi Micro Hei Bold 20", W / 2, H - 40);
}

}  // namespace

VEKO_SKIN_PICTURE("class_start.png", 400, 280, DrawClassStart);
