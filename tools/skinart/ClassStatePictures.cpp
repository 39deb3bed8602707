// The button faces the class-state updates put on a student's speak buttons when the class ends:
// the ended speak button (f_03.png, microphone struck out on grey) and the raise-hand button open
// again (f_68.png; the button draws its hand glyph and text over it).
#include <cmath>

#include "tools/skinart/SkinArt.h"

namespace skinart {
namespace {

void DrawSpeakEnded(cairo_t* cr, double w, double h) {
  FillRoundedRect(cr, 0.5, 0.5, w - 1, h - 1, (h - 1) / 2, Rgb(0xBFC5CE));
  const Colour glyph = Rgb(0xF4F6F8);
  const double cx = h * 0.55, cy = h / 2, s = h * 0.7;
  FillRoundedRect(cr, cx - s * 0.13, cy - s * 0.4, s * 0.26, s * 0.5, s * 0.13, glyph);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy - s * 0.04, s * 0.25, 0.15, M_PI - 0.15);
  cairo_set_line_width(cr, s * 0.07);
  SetColour(cr, glyph);
  cairo_stroke(cr);
  StrokeLine(cr, cx, cy + s * 0.21, cx, cy + s * 0.38, s * 0.07, glyph);
  StrokeLine(cr, cx - s * 0.36, cy - s * 0.42, cx + s * 0.36, cy + s * 0.34, s * 0.08, glyph);
}

void DrawRaiseHandOpen(cairo_t* cr, double w, double h) {
  FillRoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 4, Rgb(0x2B6DE5));
  FillRoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 3, Rgb(0xEAF0FA));
}

}  // namespace

VEKO_SKIN_PICTURE("f_03.png", 104, 28, DrawSpeakEnded);
VEKO_SKIN_PICTURE("f_68.png", 96, 28, DrawRaiseHandOpen);

}  // namespace skinart
