// skinart: draws the skin's pictures with cairo at build time. Each picture is registered by the
// file that draws it (one file per window or family of pictures); the program writes all of them.
//   skinart <output folder>
#pragma once

#include <cairo.h>

#include <vector>

namespace skinart {

using DrawFunction = void (*)(cairo_t* cr, double width, double height);

struct Picture {
  const char* file;
  int width;
  int height;
  DrawFunction draw;
};

std::vector<Picture>& Pictures();

struct Registration {
  explicit Registration(const Picture& picture) { Pictures().push_back(picture); }
};

// Shared drawing helpers.
struct Colour {
  double r, g, b, a = 1.0;
};
constexpr Colour Rgb(unsigned rgb, double alpha = 1.0) {
  return Colour{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}
void SetColour(cairo_t* cr, Colour colour);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void FillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r, Colour colour);
void StrokeLine(cairo_t* cr, double x1, double y1, double x2, double y2, double width, Colour colour);
void FillCircle(cairo_t* cr, double cx, double cy, double r, Colour colour);
void StrokeCircle(cairo_t* cr, double cx, double cy, double r, double width, Colour colour);

}  // namespace skinart

#define VEKO_SKIN_ART_JOIN2(a, b) a##b
#define VEKO_SKIN_ART_JOIN(a, b) VEKO_SKIN_ART_JOIN2(a, b)
// VEKO_SKIN_PICTURE("name.png", width, height, DrawName): one picture of the skin.
#define VEKO_SKIN_PICTURE(file, width, height, draw) \
  static const ::skinart::Registration VEKO_SKIN_ART_JOIN(skinPicture, __LINE__)({file, width, height, draw})
