// The emoji picker's page buttons (emoji1.png .. emoji8.png, each with a "hot" look for the page
// shown) and the hover look of a picture cell.
#include <cmath>

#include "tools/skinart/SkinArt.h"

namespace skinart {
namespace {

// Page draws a glyph in kGlyph while its page is not shown, and in kActive on a kPlate background
// when it is.
const Colour kGlyph = Rgb(0x7A8494);
const Colour kActive = Rgb(0xF0A02B);
const Colour kPlate = Rgb(0xFFE9C7);

using Glyph = void (*)(cairo_t* cr, double w, double h, Colour c);

void Face(cairo_t* cr, double w, double h, Colour c) {
  StrokeCircle(cr, w / 2, h / 2, w * 0.32, 1.6, c);
  FillCircle(cr, w * 0.4, h * 0.43, 1.5, c);
  FillCircle(cr, w * 0.6, h * 0.43, 1.5, c);
  // The y axis points down, so the arc from 0.2 to pi - 0.2 passes through the bottom of the
  // circle and makes a smile. The fills above emptied the path, so no line runs in from an eye,
  // and the width is still the 1.6 that StrokeCircle set.
  cairo_arc(cr, w / 2, h * 0.52, w * 0.14, 0.2, M_PI - 0.2);
  SetColour(cr, c);
  cairo_stroke(cr);
}
void Leaf(cairo_t* cr, double w, double h, Colour c) {
  cairo_move_to(cr, w * 0.25, h * 0.75);
  cairo_curve_to(cr, w * 0.2, h * 0.3, w * 0.6, h * 0.2, w * 0.78, h * 0.22);
  // The second curve ends where the first began, which closes the outline without
  // cairo_close_path.
  cairo_curve_to(cr, w * 0.8, h * 0.5, w * 0.6, h * 0.78, w * 0.25, h * 0.75);
  SetColour(cr, c);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}
void Cup(cairo_t* cr, double w, double h, Colour c) {
  cairo_rectangle(cr, w * 0.28, h * 0.35, w * 0.36, h * 0.38);
  SetColour(cr, c);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // The handle is the right half of a circle. The stroke above cleared the body from the path, so
  // nothing joins the two; colour and width carry over.
  cairo_arc(cr, w * 0.68, h * 0.52, w * 0.08, -M_PI / 2, M_PI / 2);
  cairo_stroke(cr);
}
void Ball(cairo_t* cr, double w, double h, Colour c) {
  StrokeCircle(cr, w / 2, h / 2, w * 0.3, 1.6, c);
  StrokeLine(cr, w * 0.2, h / 2, w * 0.8, h / 2, 1.2, c);
  StrokeLine(cr, w / 2, h * 0.2, w / 2, h * 0.8, 1.2, c);
}
void Car(cairo_t* cr, double w, double h, Colour c) {
  cairo_rectangle(cr, w * 0.2, h * 0.45, w * 0.6, h * 0.2);
  SetColour(cr, c);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  FillCircle(cr, w * 0.33, h * 0.7, 2.2, c);
  FillCircle(cr, w * 0.67, h * 0.7, 2.2, c);
}
void Bulb(cairo_t* cr, double w, double h, Colour c) {
  StrokeCircle(cr, w / 2, h * 0.42, w * 0.2, 1.6, c);
  StrokeLine(cr, w * 0.42, h * 0.72, w * 0.58, h * 0.72, 1.6, c);
}
void Heart(cairo_t* cr, double w, double h, Colour c) {
  cairo_move_to(cr, w / 2, h * 0.75);
  // The two curves have mirrored control points (0.1 and 0.9, 0.3 and 0.7), so the halves match
  // and meet in the notch at 0.35 of the height.
  cairo_curve_to(cr, w * 0.1, h * 0.45, w * 0.3, h * 0.15, w / 2, h * 0.35);
  cairo_curve_to(cr, w * 0.7, h * 0.15, w * 0.9, h * 0.45, w / 2, h * 0.75);
  SetColour(cr, c);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}
void Flag(cairo_t* cr, double w, double h, Colour c) {
  StrokeLine(cr, w * 0.3, h * 0.2, w * 0.3, h * 0.8, 1.6, c);
  cairo_rectangle(cr, w * 0.3, h * 0.22, w * 0.42, h * 0.26);
  SetColour(cr, c);
  cairo_fill(cr);
}

// Glyph and state are template arguments because a DrawFunction is a plain function pointer and
// can carry no data; each instantiation is a function of its own with the right signature.
template <Glyph G, bool Hot>
void Page(cairo_t* cr, double w, double h) {
  // The plate has to be painted before the glyph, or it would cover it.
  if (Hot) FillRoundedRect(cr, 1, 1, w - 2, h - 2, 4, kPlate);
  G(cr, w, h, Hot ? kActive : kGlyph);
}

void CellHot(cairo_t* cr, double w, double h) { FillRoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 3, Rgb(0xDCE8FB)); }

}  // namespace

// The parentheses around Page<...> keep the preprocessor from splitting the macro argument at the
// comma.
VEKO_SKIN_PICTURE("emoji1.png", 30, 30, (Page<Face, false>));
VEKO_SKIN_PICTURE("emoji1hot.png", 30, 30, (Page<Face, true>));
VEKO_SKIN_PICTURE("emoji2.png", 30, 30, (Page<Leaf, false>));
VEKO_SKIN_PICTURE("emoji2hot.png", 30, 30, (Page<Leaf, true>));
VEKO_SKIN_PICTURE("emoji3.png", 30, 30, (Page<Cup, false>));
VEKO_SKIN_PICTURE("emoji3hot.png", 30, 30, (Page<Cup, true>));
VEKO_SKIN_PICTURE("emoji4.png", 30, 30, (Page<Ball, false>));
VEKO_SKIN_PICTURE("emoji4hot.png", 30, 30, (Page<Ball, true>));
VEKO_SKIN_PICTURE("emoji5.png", 30, 30, (Page<Car, false>));
VEKO_SKIN_PICTURE("emoji5hot.png", 30, 30, (Page<Car, true>));
VEKO_SKIN_PICTURE("emoji6.png", 30, 30, (Page<Bulb, false>));
VEKO_SKIN_PICTURE("emoji6hot.png", 30, 30, (Page<Bulb, true>));
VEKO_SKIN_PICTURE("emoji7.png", 30, 30, (Page<Heart, false>));
VEKO_SKIN_PICTURE("emoji7hot.png", 30, 30, (Page<Heart, true>));
VEKO_SKIN_PICTURE("emoji8.png", 30, 30, (Page<Flag, false>));
VEKO_SKIN_PICTURE("emoji8hot.png", 30, 30, (Page<Flag, true>));
VEKO_SKIN_PICTURE("emojicellhot.png", 29, 29, CellHot);

}  // namespace skinart
