// Draws the pictures of the test skin with cairo: make_test_pictures <output folder>.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// Every picture passes through here: draw paints on a fresh ARGB32 surface, which cairo clears to
// transparent, so pixels that draw leaves uncovered stay see-through.
void Write(const std::string& folder, const char* name, int w, int h, const std::function<void(cairo_t*)>& draw) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);  // crisp edges keep the reference image stable
  draw(cr);
  // Destroying the context only drops its own reference; the surface lives on for the PNG write
  // until the last destroy.
  cairo_destroy(cr);
  cairo_surface_write_to_png(surface, (folder + "/" + name).c_str());
  cairo_surface_destroy(surface);
}

void Fill(cairo_t* cr, double r, double g, double b, double x, double y, double w, double h) {
  cairo_set_source_rgb(cr, r, g, b);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// A 2-pixel border at 60 % of the colour surrounds the full colour. For the disabled button 0.7 *
// 0.6 = 0.42, and 0.42 * 255 gives the border value 0x6B that the paint test probes.
void Button(const std::string& folder, const char* name, double r, double g, double b) {
  Write(folder, name, 60, 24, [&](cairo_t* cr) {
    Fill(cr, r * 0.6, g * 0.6, b * 0.6, 0, 0, 60, 24);
    Fill(cr, r, g, b, 2, 2, 56, 20);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_test_pictures <folder>\n");
    return 2;
  }
  const std::string out = argv[1];
  Button(out, "btn_normal.png", 0.25, 0.5, 0.9);
  Button(out, "btn_hot.png", 0.35, 0.65, 1.0);
  Button(out, "btn_pushed.png", 0.1, 0.3, 0.7);
  Button(out, "btn_disabled.png", 0.7, 0.7, 0.7);
  // Nine-grid: 8-pixel red corners, green edges, a blue middle.
  Write(out, "ninegrid.png", 24, 24, [](cairo_t* cr) {
    Fill(cr, 0, 0, 1, 0, 0, 24, 24);
    Fill(cr, 0, 0.8, 0, 8, 0, 8, 24);
    Fill(cr, 0, 0.8, 0, 0, 8, 24, 8);
    // The two green bands cross in the middle square, columns and rows 8 to 15, so the blue has to
    // be painted again after them.
    Fill(cr, 0, 0, 1, 8, 8, 8, 8);
    for (int x : {0, 16})
      for (int y : {0, 16}) Fill(cr, 1, 0, 0, x, y, 8, 8);
  });
  Write(out, "progress_fore.png", 100, 12, [](cairo_t* cr) { Fill(cr, 0.1, 0.7, 0.3, 0, 0, 100, 12); });
  Write(out, "progress_bk.png", 100, 12, [](cairo_t* cr) { Fill(cr, 0.85, 0.85, 0.85, 0, 0, 100, 12); });
  Write(out, "thumb.png", 12, 12, [](cairo_t* cr) { Fill(cr, 0.9, 0.4, 0.1, 0, 0, 12, 12); });
  Write(out, "check_off.png", 14, 14, [](cairo_t* cr) {
    Fill(cr, 0.3, 0.3, 0.3, 0, 0, 14, 14);
    Fill(cr, 1, 1, 1, 1, 1, 12, 12);
  });
  Write(out, "check_on.png", 14, 14, [](cairo_t* cr) {
    Fill(cr, 0.3, 0.3, 0.3, 0, 0, 14, 14);
    Fill(cr, 0.1, 0.6, 0.2, 3, 3, 8, 8);
  });
  Write(out, "option_sel.png", 60, 24, [](cairo_t* cr) {
    Fill(cr, 0.95, 0.6, 0.1, 0, 0, 60, 24);
    Fill(cr, 1, 0.85, 0.5, 2, 2, 56, 20);
  });
  Write(out, "logo.png", 32, 32, [](cairo_t* cr) {
    // The parity of x + y picks the tile colour: (0, 0) is orange, (1, 0) is blue, (1, 1) orange
    // again.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) Fill(cr, (x + y) % 2 ? 0.2 : 0.9, 0.4, (x + y) % 2 ? 0.9 : 0.2, x * 8, y * 8, 8, 8);
  });
  // Magenta is the mask colour of the test skin.
  Write(out, "masked.png", 20, 20, [](cairo_t* cr) {
    Fill(cr, 1, 0, 1, 0, 0, 20, 20);
    // A 5-pixel magenta margin is left around the dark square.
    Fill(cr, 0.2, 0.2, 0.2, 5, 5, 10, 10);
  });
  for (int i = 0; i < 4; ++i) {
    const std::string name = "spin" + std::to_string(i) + ".png";
    Write(out, name.c_str(), 16, 16, [i](cairo_t* cr) {
      Fill(cr, 1, 1, 1, 0, 0, 16, 16);
      // i % 2 is the column and i / 2 the row, so the blue square visits top left, top right,
      // bottom left and bottom right; i = 3 puts it at (8, 8).
      Fill(cr, 0.2, 0.4, 0.8, (i % 2) * 8, (i / 2) * 8, 8, 8);
    });
  }
  return 0;
}
