/*
 * Holds the picture list, the drawing helpers and the program that renders each entry to a PNG.
 * Registrations fill the list during static initialisation, and main then walks it, giving each
 * picture a fresh transparent surface and context, so no drawing state passes from one to the
 * next. Within a picture, the helpers that fill or stroke empty the path but leave colour, line
 * width and cap set.
 */
#include "tools/skinart/SkinArt.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace skinart {

// A local static is built on first use, so registrations from other files can run in any order
// before main.
std::vector<Picture>& Pictures() {
  static std::vector<Picture> pictures;
  return pictures;
}

void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Adds the path without painting it. r should be at most half the shorter side; half the height
// gives a pill.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void FillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r, Colour colour) {
  RoundedRect(cr, x, y, w, h, r);
  SetColour(cr, colour);
  cairo_fill(cr);
}

void StrokeLine(cairo_t* cr, double x1, double y1, double x2, double y2, double width, Colour colour) {
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_set_line_width(cr, width);
  // The round cap extends the line by half its width at both ends.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, colour);
  cairo_stroke(cr);
}

void FillCircle(cairo_t* cr, double cx, double cy, double r, Colour colour) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  SetColour(cr, colour);
  cairo_fill(cr);
}

void StrokeCircle(cairo_t* cr, double cx, double cy, double r, double width, Colour colour) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_line_width(cr, width);
  SetColour(cr, colour);
  cairo_stroke(cr);
}

}  // namespace skinart

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: skinart <output folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  int failures = 0;
  for (const skinart::Picture& picture : skinart::Pictures()) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_t* cr = cairo_create(surface);
    picture.draw(cr, picture.width, picture.height);
    cairo_destroy(cr);
    const std::string path = folder + "/" + picture.file;
    // A failed picture is counted and the rest are still written; the exit code then becomes 1.
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "skinart: %s not written\n", path.c_str());
      ++failures;
    }
    cairo_surface_destroy(surface);
  }
  return failures == 0 ? 0 : 1;
}
