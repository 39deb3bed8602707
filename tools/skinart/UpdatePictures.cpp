// The update windows' pictures: the orange fill of the download bar, the update dialog's button.
#include "tools/skinart/SkinArt.h"

namespace skinart {
namespace {

// Fills a bar with half-round ends, as the radius is half the height (6 of 12), with a gradient
// that deepens from left to right.
void DrawProgressFill(cairo_t* cr, double w, double h) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 1.0, 0.72, 0.2);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 1.0, 0.6, 0.0);
  RoundedRect(cr, 0, 0, w, h, h / 2);
  cairo_set_source(cr, gradient);
  cairo_fill(cr);
  // cairo_set_source took its own reference to the pattern, so this releases just the one from its
  // creation.
  cairo_pattern_destroy(gradient);
}

void DrawOrangeButton(cairo_t* cr, double w, double h) { FillRoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 4, Rgb(0xFF9900)); }
// The hot look keeps the shape and only lightens the fill.
void DrawOrangeButtonHot(cairo_t* cr, double w, double h) { FillRoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 4, Rgb(0xFFAD33)); }

}  // namespace

VEKO_SKIN_PICTURE("update_progress.png", 460, 12, DrawProgressFill);
VEKO_SKIN_PICTURE("update_button.png", 120, 36, DrawOrangeButton);
VEKO_SKIN_PICTURE("update_button_hot.png", 120, 36, DrawOrangeButtonHot);

}  // namespace skinart
