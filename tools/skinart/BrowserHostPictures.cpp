// The browser host's buttons, 22 x 22 on a dark round plate: full screen ("fdqp.png") and back
// ("sxqp.png"), the video large ("pipenlarge.png") and small again ("pipshrink.png").
#include "tools/skinart/SkinArt.h"

namespace {

using skinart::FillRoundedRect;
using skinart::Rgb;
using skinart::StrokeLine;

constexpr skinart::Colour kPlate = Rgb(0x1B2230, 0.75);
constexpr skinart::Colour kMark = Rgb(0xFFFFFF);

void Plate(cairo_t* cr, double w, double h) { FillRoundedRect(cr, 0, 0, w, h, 4, kPlate); }

// Four corner brackets pointing out (enlarge) or in (shrink).
void Corners(cairo_t* cr, bool out) {
  const double a = 5, b = 17, l = 4;
  const double s = out ? 1 : -1;
  for (double x : {a, b}) {
    for (double y : {a, b}) {
      const double dx = (x == a ? 1 : -1) * s, dy = (y == a ? 1 : -1) * s;
      const double cx = out ? x : x + (x == a ? l : -l), cy = out ? y : y + (y == a ? l : -l);
      StrokeLine(cr, cx, cy, cx + dx * l, cy, 1.6, kMark);
      StrokeLine(cr, cx, cy, cx, cy + dy * l, 1.6, kMark);
    }
  }
}

void DrawFullScreen(cairo_t* cr, double w, double h) {
  Plate(cr, w, h);
  Corners(cr, true);
}

void DrawLeaveFullScreen(cairo_t* cr, double w, double h) {
  Plate(cr, w, h);
  Corners(cr, false);
}

// A small frame inside a large one; the arrow says which way the video goes.
void Pip(cairo_t* cr, double w, double h, bool enlarge) {
  Plate(cr, w, h);
  skinart::SetColour(cr, kMark);
  cairo_set_line_width(cr, 1.4);
  cairo_rectangle(cr, 4.5, 5.5, 13, 11);
  cairo_stroke(cr);
  FillRoundedRect(cr, enlarge ? 10 : 6, enlarge ? 7 : 11, 6, 4, 0.5, kMark);
  if (enlarge) StrokeLine(cr, 7, 14, 10, 11, 1.4, kMark);
  else StrokeLine(cr, 16, 8, 13, 11, 1.4, kMark);
}

void DrawPipEnlarge(cairo_t* cr, double w, double h) { Pip(cr, w, h, true); }
void DrawPipShrink(cairo_t* cr, double w, double h) { Pip(cr, w, h, false); }

skinart::Registration fullScreen({"fdqp.png", 22, 22, DrawFullScreen});
skinart::Registration leaveFullScreen({"sxqp.png", 22, 22, DrawLeaveFullScreen});
skinart::Registration pipEnlarge({"pipenlarge.png", 22, 22, DrawPipEnlarge});
skinart::Registration pipShrink({"pipshrink.png", 22, 22, DrawPipShrink});

}  // namespace
