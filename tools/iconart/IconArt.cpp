// Draws the client's window icon: a rounded blue square with a white play mark.
// Usage: iconart <output.png> [size]
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Draw(cairo_t* cr, double size) {
  cairo_scale(cr, size, size);  // drawn on a unit square

  RoundedRect(cr, 0.03, 0.03, 0.94, 0.94, 0.2);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0.03, 0, 0.97);
  cairo_pattern_add_color_stop_rgb(fill, 0, 0.24, 0.56, 0.98);
  cairo_pattern_add_color_stop_rgb(fill, 1, 0.10, 0.36, 0.80);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);

  // The play mark, its corners rounded by a round-joined stroke of the same white.
  cairo_move_to(cr, 0.39, 0.29);
  cairo_line_to(cr, 0.73, 0.5);
  cairo_line_to(cr, 0.39, 0.71);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 0.08);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output.png> [size]\n", argv[0]);
    return 2;
  }
  const int size = argc > 2 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "size must be 16 ... 1024\n");
    return 2;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  Draw(cr, size);
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, argv[1]);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "%s: %s\n", argv[1], cairo_status_to_string(status));
    return 1;
  }
  return 0;
}
