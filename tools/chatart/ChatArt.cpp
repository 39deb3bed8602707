// Draws the chat's pictures of the program's res folder at build time: the line marker of the
// chat readers (biaoji.bmp), the tip mark (tip.png), the praise and flower pictures, and the
// screenshot tools' resources (PNG 135, 136, 137, 257 and cursor 129).
// Usage: chatart <res folder>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Splits 0xRRGGBB into channels from 0 to 1: 0x4C8DF6 gives 76/255, 141/255 and 246/255, about
// 0.30, 0.55 and 0.96.
void Rgb(cairo_t* cr, unsigned rgb, double a = 1.0) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a);
}

// Only builds the path; the caller fills or strokes it. The new sub-path keeps cairo from drawing
// a line from an earlier point to the first arc, and the straight sides come from cairo joining
// one arc to the next. The radius should be at most half of the shorter side.
void Rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Text(cairo_t* cr, const char* text, double x, double y, double w, double h, unsigned rgb, int px) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("WenQuanYi Micro Hei");
  // An absolute size is in pixels and does not depend on the screen resolution. Pango counts in
  // units of 1 / PANGO_SCALE.
  pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  // The layout keeps its own copy of the description, so this one can be freed at once.
  pango_font_description_free(font);
  pango_layout_set_text(layout, text, -1);
  int tw = 0, th = 0;
  pango_layout_get_pixel_size(layout, &tw, &th);
  // Centres the text in the box. Text larger than the box gives a negative offset and sticks out
  // equally on both sides.
  cairo_move_to(cr, x + (w - tw) / 2, y + (h - th) / 2);
  Rgb(cr, rgb);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

// The new surface starts fully transparent. The surface and its context belong to the caller until
// Png, Bmp or Cur takes them; each of these releases both, so neither may be used afterwards.
cairo_surface_t* Canvas(int w, int h, cairo_t** cr) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  *cr = cairo_create(s);
  return s;
}

bool Png(cairo_surface_t* s, cairo_t* cr, const std::string& file) {
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

// 24-bit BMP of an opaque surface (the chat readers' marker is a BMP).
bool Bmp(cairo_surface_t* s, cairo_t* cr, const std::string& file) {
  cairo_destroy(cr);
  // Completes pending drawing before the pixels are read directly.
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // BMP rows are padded to a multiple of four bytes: 12 pixels take 36 bytes and stay at 36, while
  // 5 pixels take 15 and become 16.
  const int row = (w * 3 + 3) & ~3;
  // 54 bytes are the 14-byte file header plus the 40-byte info header. For the 12 x 14 marker this
  // makes 54 + 36 * 14 = 558 bytes. Header fields not set below stay zero.
  std::vector<unsigned char> out(54 + static_cast<size_t>(row) * h, 0);
  auto put32 = [&out](size_t at, uint32_t v) {
    // Written byte by byte, lowest first, because the format is little-endian and its fields are
    // not aligned.
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, static_cast<uint32_t>(out.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  put32(22, static_cast<uint32_t>(h));
  out[26] = 1;
  out[28] = 24;
  put32(34, static_cast<uint32_t>(row * h));
  for (int y = 0; y < h; ++y) {
    // A positive height means that the rows are stored bottom-up, so the first row in the file is
    // the last one of the surface.
    const auto* src = reinterpret_cast<const uint32_t*>(data + (h - 1 - y) * stride);
    unsigned char* dst = out.data() + 54 + static_cast<size_t>(y) * row;
    for (int x = 0; x < w; ++x) {
      // over white: the marker's own transparency flattened
      const uint32_t p = src[x];
      const unsigned a = p >> 24;
      // Cairo's colours are already multiplied by alpha, so adding 255 - a puts them over white: a
      // channel of 64 at alpha 128 becomes 64 + 127 = 191. A channel does not exceed its alpha, so
      // the sum stays within 255. Channel 0 is blue, which gives the B, G, R order of a BMP.
      for (int c = 0; c < 3; ++c) dst[3 * x + c] = static_cast<unsigned char>(((p >> (8 * c)) & 0xFF) + (255 - a));
    }
  }
  cairo_surface_destroy(s);
  std::ofstream f(file, std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(f);
}

// A Windows cursor file with one 32-bit entry and its hot spot.
bool Cur(cairo_surface_t* s, cairo_t* cr, int hotX, int hotY, const std::string& file) {
  cairo_destroy(cr);
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // The mask has one bit per pixel, with rows padded to 32 bits: 4 bytes for a width of 32.
  const int maskRow = ((w + 31) / 32) * 4;
  // For 32 x 32 this is 40 + 4096 + 128 = 4264 bytes: header, colours and mask. The mask is left
  // zero, so the transparency comes from the alpha channel.
  const uint32_t imageSize = 40 + static_cast<uint32_t>(w * h * 4 + maskRow * h);
  std::vector<unsigned char> out(6 + 16 + imageSize, 0);
  auto put16 = [&out](size_t at, unsigned v) {
    out[at] = static_cast<unsigned char>(v);
    out[at + 1] = static_cast<unsigned char>(v >> 8);
  };
  auto put32 = [&out](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  put16(2, 2);  // cursor
  put16(4, 1);
  // The size fields are single bytes. A side of 256 would be stored as 0, which is how the format
  // writes that size.
  out[6] = static_cast<unsigned char>(w);
  out[7] = static_cast<unsigned char>(h);
  // In a cursor these two fields hold the hot spot; in an icon the same places hold the planes and
  // the bit count.
  put16(10, static_cast<unsigned>(hotX));
  put16(12, static_cast<unsigned>(hotY));
  put32(14, imageSize);
  // Where the image starts: after the 6-byte header and the single 16-byte entry.
  put32(18, 22);
  const size_t dib = 22;
  put32(dib, 40);
  put32(dib + 4, static_cast<uint32_t>(w));
  // The height in this header counts the colour rows and the mask rows together, hence twice the
  // picture's height.
  put32(dib + 8, static_cast<uint32_t>(h * 2));
  put16(dib + 12, 1);
  put16(dib + 14, 32);
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(data + (h - 1 - y) * stride);
    unsigned char* dst = out.data() + dib + 40 + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      const uint32_t p = src[x];
      const unsigned a = p >> 24;
      // A cursor stores colours not multiplied by alpha, so cairo's multiplication is undone: 64
      // at alpha 128 gives 64 * 255 / 128 = 127. Fully transparent pixels become 0, which also
      // avoids dividing by zero.
      auto straight = [a](unsigned c) { return static_cast<unsigned char>(a ? c * 255 / a : 0); };
      dst[4 * x] = straight(p & 0xFF);
      dst[4 * x + 1] = straight((p >> 8) & 0xFF);
      dst[4 * x + 2] = straight((p >> 16) & 0xFF);
      dst[4 * x + 3] = static_cast<unsigned char>(a);
    }
  }
  cairo_surface_destroy(s);
  std::ofstream f(file, std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(f);
}

void Star(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting straight up because y grows downwards. Even ones lie
    // on the outer radius and odd ones at 0.45 of it, which makes five points.
    const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
    if (i == 0) cairo_move_to(cr, cx + rr * cos(a), cy + rr * sin(a));
    else cairo_line_to(cr, cx + rr * cos(a), cy + rr * sin(a));
  }
  cairo_close_path(cr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <res folder>\n", argv[0]);
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  // The results are gathered with &=, so a picture that fails does not stop the rest from being
  // written, but the exit code is then 1.
  bool ok = true;
  cairo_t* cr = nullptr;

  // The line marker: a small blue dot before every chat line.
  cairo_surface_t* s = Canvas(12, 14, &cr);
  Rgb(cr, 0xFFFFFF);
  cairo_paint(cr);
  cairo_arc(cr, 6, 8, 3, 0, 2 * M_PI);
  Rgb(cr, 0x4C8DF6);
  cairo_fill(cr);
  ok &= Bmp(s, cr, dir + "biaoji.bmp");

  // The tip mark: a grey "i" in a ring.
  s = Canvas(16, 16, &cr);
  cairo_arc(cr, 8, 8, 6.5, 0, 2 * M_PI);
  Rgb(cr, 0xBDBDBD);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_rectangle(cr, 7.2, 7, 1.6, 5);
  // The rectangle leaves a current point, so cairo joins it to the dot with a line. That line runs
  // out and back along the same way, so the fill gives it no area.
  cairo_arc(cr, 8, 4.8, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  ok &= Png(s, cr, dir + "tip.png");

  // Praise: a thumb's star on an orange plate; flower: five petals.
  s = Canvas(28, 28, &cr);
  Rounded(cr, 1, 1, 26, 26, 7);
  Rgb(cr, 0xF0A02B);
  cairo_fill(cr);
  Star(cr, 14, 14.5, 9);
  Rgb(cr, 0xFFFFFF);
  cairo_fill(cr);
  ok &= Png(s, cr, dir + "sendprise.png");
  s = Canvas(28, 28, &cr);
  for (int i = 0; i < 5; ++i) {
    // Petal centres are 72 degrees apart, the first at the top. With radius 5.2 at distance 6.5
    // the neighbours overlap, and the centre is painted afterwards to cover the middle.
    const double a = -M_PI / 2 + i * 2 * M_PI / 5;
    cairo_arc(cr, 14 + 6.5 * cos(a), 13 + 6.5 * sin(a), 5.2, 0, 2 * M_PI);
    Rgb(cr, 0xF25C8A);
    cairo_fill(cr);
  }
  cairo_arc(cr, 14, 13, 3.5, 0, 2 * M_PI);
  Rgb(cr, 0xFFD45C);
  cairo_fill(cr);
  cairo_move_to(cr, 14, 19);
  cairo_line_to(cr, 14, 27);
  Rgb(cr, 0x3FA34D);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  ok &= Png(s, cr, dir + "sendflower.png");

  // 137, the shade: 10 x 10 black at alpha 128.
  s = Canvas(10, 10, &cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 128 / 255.0);
  cairo_paint(cr);
  ok &= Png(s, cr, dir + "png_137.png");
  // 136, the handle: 5 x 5 opaque red.
  s = Canvas(5, 5, &cr);
  Rgb(cr, 0xED1C24);
  cairo_paint(cr);
  ok &= Png(s, cr, dir + "png_136.png");

  // 135, the screenshot toolbar: cancel and confirm, 70 x 31 each, normal row then hover row.
  s = Canvas(140, 62, &cr);
  for (int row = 0; row < 2; ++row) {
    for (int b = 0; b < 2; ++b) {
      const double x = b * 70, y = row * 31;
      Rgb(cr, row ? 0xE8F0FE : 0xFFFFFF);
      cairo_rectangle(cr, x, y, 70, 31);
      cairo_fill(cr);
      Rgb(cr, 0xC8CDD5);
      // The half-pixel shift centres the 1-pixel line on whole pixels; on whole coordinates it
      // would be smeared over two.
      cairo_rectangle(cr, x + 0.5, y + 0.5, 69, 30);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      cairo_set_line_width(cr, 2.2);
      if (b == 0) {
        Rgb(cr, 0xE0443A);
        cairo_move_to(cr, x + 10, y + 10);
        cairo_line_to(cr, x + 20, y + 20);
        cairo_move_to(cr, x + 20, y + 10);
        cairo_line_to(cr, x + 10, y + 20);
      } else {
        Rgb(cr, 0x2E9E4F);
        cairo_move_to(cr, x + 9, y + 16);
        cairo_line_to(cr, x + 14, y + 21);
        cairo_line_to(cr, x + 22, y + 10);
      }
      // Strokes whichever mark the branch above has laid out, the cross or the tick.
      cairo_stroke(cr);
      // The caption's box starts 26 pixels in, to the right of the mark.
      Text(cr, b == 0 ? "取消" : "确认", x + 26, y, 40, 31, 0x333333, 13);
    }
  }
  // The toolbar keeps no transparency.
  ok &= Png(s, cr, dir + "png_135.png");

  // 257, the screen-share toolbar: cancel 52, full screen 106 (from 53), start 140 (from 159).
  s = Canvas(298, 64, &cr);
  struct Button {
    double x, w;
    const char* caption;
    unsigned colour;
  };
  const Button buttons[] = {{0, 52, "取消", 0x7A8494}, {53, 106, "全屏分享", 0x2B6DE5}, {159, 140, "开始实时分享", 0x2E9E4F}};
  for (int row = 0; row < 2; ++row) {
    for (const Button& b : buttons) {
      const double y = row * 32;
      Rounded(cr, b.x + 0.5, y + 0.5, b.w - 1, 31, 4);
      // The normal row is slightly see-through and the hover row, the lower one, is opaque.
      Rgb(cr, b.colour, row ? 1.0 : 0.88);
      cairo_fill(cr);
      Text(cr, b.caption, b.x, y, b.w, 32, 0xFFFFFF, 13);
    }
  }
  ok &= Png(s, cr, dir + "png_257.png");

  // Cursor 129: a 32 x 32 coloured arrow, hot spot (2, 4).
  s = Canvas(32, 32, &cr);
  cairo_move_to(cr, 2, 4);
  cairo_line_to(cr, 2, 26);
  cairo_line_to(cr, 8, 20);
  cairo_line_to(cr, 12, 29);
  cairo_line_to(cr, 16, 27);
  cairo_line_to(cr, 12, 19);
  cairo_line_to(cr, 20, 19);
  cairo_close_path(cr);
  Rgb(cr, 0x2B6DE5);
  // Keeps the path so that the white outline can follow the same shape.
  cairo_fill_preserve(cr);
  Rgb(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The hot spot is the arrow's tip, the point where its path starts; the two have to be changed
  // together.
  ok &= Cur(s, cr, 2, 4, dir + "cursor_129.cur");

  return ok ? 0 : 1;
}
