/*
 * Turns packed ARGB colours, image strings and text into cairo and Pango calls. A picture goes
 * from encoded bytes through LoadImage to a premultiplied surface; DrawImageString later parses
 * the image string, gets the picture from the paint manager, clips, and hands the rectangles to
 * DrawImage. Colours pass through AdjustColor on their way to cairo, while pictures get the same
 * adjustment once, when they are loaded. Text is laid out by a per-thread cache, for drawing as
 * well as for measuring. SetSourceColor and ClipRoundRect leave their effect on the caller's
 * context; the other drawing methods save and restore it.
 */
#include "platform/dui/CRenderEngine.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "platform/dui/CControlUI.h"
#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CTextLayoutCache.h"
#include "platform/win32/synchapi.h"

namespace {

// Extracts the byte at the given shift as 0..1, the range cairo expects: 0x80 becomes 128 / 255,
// about 0.5.
double Channel(DWORD argb, int shift) { return ((argb >> shift) & 0xFF) / 255.0; }

// Adds a closed rounded rectangle to the path and leaves stroking, filling or clipping to the
// caller. Each corner is a quarter of a unit circle, moved and scaled to rx by ry, and cairo joins
// the arcs with straight edges.
void PathRoundRect(cairo_t* cr, double x, double y, double w, double h, double rx, double ry) {
  // Radii stop at half the side, otherwise opposite corners would overlap.
  rx = std::min(rx, w / 2);
  ry = std::min(ry, h / 2);
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  // Without a new sub-path, a line would run from the current point to the first arc.
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, x + w - rx, y + ry);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, -M_PI / 2, 0);
  // The restore drops the scaling but keeps the path, so a later stroke has an even width instead
  // of one stretched by rx and ry.
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, x + w - rx, y + h - ry);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, M_PI / 2);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, x + rx, y + h - ry);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, M_PI / 2, M_PI);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, x + rx, y + ry);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, M_PI, 3 * M_PI / 2);
  cairo_restore(cr);
  cairo_close_path(cr);
}

// Reads key='value' pairs of the image syntax; a plain name is the file.
struct ImageSpec {
  std::wstring file;
  RECT source{};
  RECT dest{};
  RECT corner{};
  DWORD mask = 0;
  BYTE fade = 255;
  bool hole = false;
  bool hasSource = false;
  bool hasDest = false;
};

// Fills spec from one image string. Fields whose key is absent keep their value, so a second call
// on the same spec works as an override. Text without '=' is taken whole as the file name, and
// unknown keys are skipped.
void ParseImageSpec(const wchar_t* text, ImageSpec& spec) {
  if (!text) return;
  const std::wstring s(text);
  if (s.find(L'=') == std::wstring::npos) {
    spec.file = s;
    return;
  }
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == L' ' || s[i] == L',')) ++i;
    const size_t keyStart = i;
    while (i < s.size() && s[i] != L'=' && s[i] != L' ') ++i;
    const std::wstring key = s.substr(keyStart, i - keyStart);
    while (i < s.size() && s[i] == L' ') ++i;
    if (i >= s.size() || s[i] != L'=') break;
    ++i;
    while (i < s.size() && s[i] == L' ') ++i;
    if (i >= s.size()) break;
    const wchar_t quote = s[i];
    // A value must be quoted. Malformed text ends the parse here, and the pairs read so far stay
    // in effect.
    if (quote != L'\'' && quote != L'"') break;
    const size_t end = s.find(quote, i + 1);
    if (end == std::wstring::npos) break;
    const std::wstring value = s.substr(i + 1, end - i - 1);
    i = end + 1;
    if (key == L"file" || key == L"res") {
      spec.file = value;
    } else if (key == L"source") {
      // The flag records whether the rectangle was parsed, so DrawImageString can fall back to the
      // whole picture or the whole item.
      spec.hasSource = DuiParse::Rect(value.c_str(), spec.source);
    } else if (key == L"dest") {
      spec.hasDest = DuiParse::Rect(value.c_str(), spec.dest);
    } else if (key == L"corner") {
      DuiParse::Rect(value.c_str(), spec.corner);
    } else if (key == L"mask") {
      DuiParse::Color(value.c_str(), spec.mask);
      // Setting the alpha bits keeps a black key colour non-zero, since a mask of 0 means no mask.
      spec.mask |= 0xFF000000;
    } else if (key == L"fade") {
      int fade = 255;
      // Clamping precedes the narrowing to a byte; 300 becomes 255 rather than wrapping to 44.
      if (DuiParse::Int(value.c_str(), fade)) spec.fade = static_cast<BYTE>(std::clamp(fade, 0, 255));
    } else if (key == L"hole") {
      DuiParse::Bool(value.c_str(), spec.hole);
    }
  }
}

// cairo's own limit is 32767 on each side; the pixel bound keeps one picture's memory sane.
constexpr int kMaxImageSide = 32767;
// 64 * 2^20 is 67,108,864 pixels, exactly 8192 x 8192, or 256 MiB at four bytes a pixel.
constexpr long long kMaxImagePixels = 64ll << 20;

bool ImageSizeFits(int w, int h) {
  return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide &&
         static_cast<long long>(w) * h <= kMaxImagePixels;
}

// Gives a context for measuring without a window. The 1x1 surface is created once and kept; the
// context is new on each call and the caller must destroy it.
cairo_t* MeasureContext() {
  static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  return cairo_create(surface);
}

}  // namespace

DWORD CRenderEngine::AdjustColor(DWORD argb) {
  if (!CPaintManagerUI::IsUseHSL()) return argb;
  // 180, 100 and 100 are the neutral values, which leave a colour unchanged.
  short h = 180, s = 100, l = 100;
  CPaintManagerUI::GetHSL(&h, &s, &l);
  return AdjustColor(argb, h, s, l);
}

// Converts to hue, saturation and lightness, applies the change and converts back, keeping alpha.
// H is a shift in degrees around 180, S and L are percentages. With H = 300, pure red (hue 0)
// moves by 120 degrees, and 0xFFFF0000 becomes 0xFF00FF00.
DWORD CRenderEngine::AdjustColor(DWORD argb, short H, short S, short L) {
  if (H == 180 && S == 100 && L == 100) return argb;
  const double r = Channel(argb, 16), g = Channel(argb, 8), b = Channel(argb, 0);
  const double maxc = std::max({r, g, b}), minc = std::min({r, g, b});
  double hue = 0, sat = 0, light = (maxc + minc) / 2;
  const double d = maxc - minc;
  // Greys have no hue, and dividing by their zero spread must be avoided; hue and saturation stay
  // 0.
  if (d > 1e-9) {
    sat = light > 0.5 ? d / (2 - maxc - minc) : d / (maxc + minc);
    // Adding 6 before the modulo keeps the red sector positive: magenta gives -1 + 6 = 5, which is
    // 300 degrees.
    if (maxc == r) hue = std::fmod((g - b) / d + 6, 6);
    else if (maxc == g) hue = (b - r) / d + 2;
    else hue = (r - g) / d + 4;
    hue *= 60;
  }
  hue = std::fmod(hue + (H - 180) + 360, 360);
  sat = std::clamp(sat * S / 100.0, 0.0, 1.0);
  light = std::clamp(light * L / 100.0, 0.0, 1.0);
  // c is the spread between the strongest and weakest channel, x the middle channel above the
  // weakest, and m the amount added to all three to reach the lightness.
  const double c = (1 - std::fabs(2 * light - 1)) * sat;
  const double x = c * (1 - std::fabs(std::fmod(hue / 60, 2) - 1));
  const double m = light - c / 2;
  double rr = 0, gg = 0, bb = 0;
  // Each 60 degree sector has its own order of strongest and middle channel; the one left at 0 is
  // the weakest.
  switch (static_cast<int>(hue / 60) % 6) {
    case 0: rr = c; gg = x; break;
    case 1: rr = x; gg = c; break;
    case 2: gg = c; bb = x; break;
    case 3: gg = x; bb = c; break;
    case 4: rr = x; bb = c; break;
    default: rr = c; bb = x; break;
  }
  auto byte = [](double v) { return static_cast<DWORD>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return (argb & 0xFF000000) | (byte(rr + m) << 16) | (byte(gg + m) << 8) | byte(bb + m);
}

void CRenderEngine::SetSourceColor(cairo_t* cr, DWORD argb) {
  // The adjustment happens here, so callers pass the plain colour; one adjusted beforehand would
  // be shifted twice.
  argb = AdjustColor(argb);
  cairo_set_source_rgba(cr, Channel(argb, 16), Channel(argb, 8), Channel(argb, 0), Channel(argb, 24));
}

// Decodes in chunks, then copies the pixels into a cairo surface, applying mask and colour
// adjustment on the way. Empty, undecodable or oversized input gives nullptr.
TImageInfo* CRenderEngine::LoadImage(const std::vector<unsigned char>& bytes, DWORD mask) {
  if (bytes.empty()) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  // The size the picture announces is checked before its pixels are decoded.
  bool tooLarge = false;
  // The unary plus turns the captureless lambda into the plain function pointer GLib needs;
  // tooLarge travels as its user data and has to live as long as the loader is being fed.
  g_signal_connect(loader, "size-prepared", G_CALLBACK(+[](GdkPixbufLoader*, int w, int h, gpointer flag) {
                     *static_cast<bool*>(flag) = !ImageSizeFits(w, h);
                   }),
                   &tooLarge);
  GError* error = nullptr;
  bool ok = true;
  constexpr size_t kChunk = 64 * 1024;
  // Feeding 64 KiB at a time lets the flag stop the work between writes. 150,000 bytes go in as
  // 65,536, 65,536 and 18,928.
  for (size_t at = 0; ok && !tooLarge && at < bytes.size(); at += kChunk)
    ok = gdk_pixbuf_loader_write(loader, bytes.data() + at, std::min(kChunk, bytes.size() - at), &error);
  // g_clear_error also resets the pointer to null, as GLib requires before it is passed to another
  // call.
  if (error) g_clear_error(&error);
  // The close stands first in the expression so that it runs even after a failed write; a loader
  // has to be closed before its last reference goes.
  ok = gdk_pixbuf_loader_close(loader, &error) && ok && !tooLarge;
  if (error) g_error_free(error);
  // The loader owns this pixbuf, so the loader is released only after the pixels have been copied.
  GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (tooLarge) OutputDebugStringA("picture refused: larger than a window can show\n");
  if (!pixbuf) {
    g_object_unref(loader);
    return nullptr;
  }
  const int w = gdk_pixbuf_get_width(pixbuf);
  const int h = gdk_pixbuf_get_height(pixbuf);
  cairo_surface_t* surface = ImageSizeFits(w, h) ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h) : nullptr;
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    OutputDebugStringA("picture refused: no surface for its size\n");
    if (surface) cairo_surface_destroy(surface);
    g_object_unref(loader);
    return nullptr;
  }
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const int srcStride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
  // Cairo requires a flush before its pixels are touched directly, and the mark_dirty after the
  // loop so that it notices the change.
  cairo_surface_flush(surface);
  unsigned char* dst = cairo_image_surface_get_data(surface);
  const int dstStride = cairo_image_surface_get_stride(surface);
  bool anyAlpha = false;
  const bool adjust = CPaintManagerUI::IsUseHSL();
  for (int y = 0; y < h; ++y) {
    // Rows are reached through the strides, since both libraries may pad them beyond width times
    // pixel size.
    const guchar* s = src + y * srcStride;
    auto* d = reinterpret_cast<uint32_t*>(dst + y * dstStride);
    for (int x = 0; x < w; ++x, s += channels) {
      uint32_t a = channels == 4 ? s[3] : 255;
      const uint32_t rgb = (uint32_t{s[0]} << 16) | (uint32_t{s[1]} << 8) | s[2];
      // The key colour is compared with the decoded pixel, before any colour adjustment could
      // shift it.
      if (mask && rgb == (mask & 0xFFFFFF)) a = 0;
      if (a < 255) anyAlpha = true;
      uint32_t r0 = s[0], g0 = s[1], b0 = s[2];
      if (adjust) {
        const DWORD c = AdjustColor(0xFF000000 | rgb);
        r0 = (c >> 16) & 0xFF;
        g0 = (c >> 8) & 0xFF;
        b0 = c & 0xFF;
      }
      // CAIRO_FORMAT_ARGB32 holds premultiplied colour: 200 at alpha 128 is stored as 200 * 128 /
      // 255 = 100.
      const uint32_t r = r0 * a / 255, g = g0 * a / 255, b = b0 * a / 255;
      d[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(surface);
  g_object_unref(loader);
  auto* info = new TImageInfo;
  info->surface = surface;
  info->width = w;
  info->height = h;
  info->alpha = anyAlpha;
  return info;
}

void CRenderEngine::FreeImage(TImageInfo* image) {
  if (!image) return;
  if (image->surface) cairo_surface_destroy(image->surface);
  delete image;
}

void CRenderEngine::DrawColor(cairo_t* cr, const RECT& rc, DWORD color) {
  if ((color >> 24) == 0) return;
  cairo_save(cr);
  SetSourceColor(cr, color);
  cairo_rectangle(cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The stops bypass SetSourceColor, so both colours are adjusted by hand. The pattern can be
// destroyed after the fill because the context holds its own reference.
void CRenderEngine::DrawGradient(cairo_t* cr, const RECT& rc, DWORD color1, DWORD color2, bool vertical) {
  cairo_save(cr);
  cairo_pattern_t* pattern = vertical ? cairo_pattern_create_linear(0, rc.top, 0, rc.bottom)
                                      : cairo_pattern_create_linear(rc.left, 0, rc.right, 0);
  color1 = AdjustColor(color1);
  color2 = AdjustColor(color2);
  cairo_pattern_add_color_stop_rgba(pattern, 0, Channel(color1, 16), Channel(color1, 8), Channel(color1, 0),
                                    Channel(color1, 24));
  cairo_pattern_add_color_stop_rgba(pattern, 1, Channel(color2, 16), Channel(color2, 8), Channel(color2, 0),
                                    Channel(color2, 24));
  cairo_set_source(cr, pattern);
  cairo_rectangle(cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
  cairo_restore(cr);
}

void CRenderEngine::DrawRect(cairo_t* cr, const RECT& rc, int size, DWORD color) {
  if (size <= 0 || (color >> 24) == 0) return;
  cairo_save(cr);
  SetSourceColor(cr, color);
  cairo_set_line_width(cr, size);
  // A stroke is centred on its path, so the path moves in by half the width to keep the border
  // inside rc. For 0..10 and size 2 it runs from 1 to 9 and paints 0..2 and 8..10.
  const double half = size / 2.0;
  cairo_rectangle(cr, rc.left + half, rc.top + half, rc.right - rc.left - size, rc.bottom - rc.top - size);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void CRenderEngine::DrawRoundRect(cairo_t* cr, const RECT& rc, int size, int width, int height, DWORD color) {
  if (size <= 0 || (color >> 24) == 0) return;
  cairo_save(cr);
  SetSourceColor(cr, color);
  cairo_set_line_width(cr, size);
  const double half = size / 2.0;
  // width and height are the full diameters of the corner ellipse, hence the halves.
  PathRoundRect(cr, rc.left + half, rc.top + half, rc.right - rc.left - size, rc.bottom - rc.top - size, width / 2.0,
                height / 2.0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The clip stays active after the return; the caller has to bracket this call with cairo_save and
// cairo_restore to lift it.
void CRenderEngine::ClipRoundRect(cairo_t* cr, const RECT& rc, int width, int height) {
  PathRoundRect(cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, width / 2.0, height / 2.0);
  cairo_clip(cr);
}

void CRenderEngine::DrawLine(cairo_t* cr, const RECT& rc, int size, DWORD color) {
  cairo_save(cr);
  SetSourceColor(cr, color);
  cairo_set_line_width(cr, size);
  // The half pixel puts the line on pixel centres, so a horizontal or vertical line of size 1
  // fills one row or column instead of blurring over two.
  cairo_move_to(cr, rc.left + 0.5, rc.top + 0.5);
  cairo_line_to(cr, rc.right + 0.5, rc.bottom + 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void CRenderEngine::DrawImage(cairo_t* cr, const TImageInfo& image, const RECT& rcDest, const RECT& rcSource,
                              const RECT& rcCorner, BYTE fade, bool hole) {
  const double alpha = fade / 255.0;
  // Draws one source rectangle stretched onto one destination rectangle, clipped to it. Empty
  // pieces are skipped, which also prevents a division by zero and a zero scale, an error state in
  // cairo.
  auto piece = [&](double dx, double dy, double dw, double dh, double sx, double sy, double sw, double sh) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, dx, dy, dw, dh);
    cairo_clip(cr);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, dw / sw, dh / sh);
    // The source is set after the transform, because cairo ties a pattern to the matrix in force
    // at that moment.
    cairo_set_source_surface(cr, image.surface, -sx, -sy);
    // An unscaled piece is copied pixel for pixel; smoothing is used when the size changes.
    cairo_pattern_set_filter(cairo_get_source(cr), (dw == sw && dh == sh) ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    // Padding repeats the picture's border pixels, so a stretched picture doesn't fade into
    // transparency at its rim.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
  };
  const double dl = rcDest.left, dt = rcDest.top, dr = rcDest.right, db = rcDest.bottom;
  const double sl = rcSource.left, st = rcSource.top, sr = rcSource.right, sb = rcSource.bottom;
  const double cl = rcCorner.left, ct = rcCorner.top, cr2 = rcCorner.right, cb = rcCorner.bottom;
  // Without corners the whole source is one piece, and with hole set nothing is drawn at all.
  if (cl == 0 && ct == 0 && cr2 == 0 && cb == 0) {
    if (!hole) piece(dl, dt, dr - dl, db - dt, sl, st, sr - sl, sb - st);
    return;
  }
  // Nine-grid: corners keep their size, edges stretch along one axis, the middle along both.
  if (!hole) piece(dl + cl, dt + ct, dr - dl - cl - cr2, db - dt - ct - cb, sl + cl, st + ct, sr - sl - cl - cr2, sb - st - ct - cb);
  // The eight border pieces are drawn even with hole set. For a picture 30 wide, corners of 10 and
  // a target of 100, the corners stay 10 wide and the middle 10 stretch to 80.
  piece(dl, dt, cl, ct, sl, st, cl, ct);
  piece(dl + cl, dt, dr - dl - cl - cr2, ct, sl + cl, st, sr - sl - cl - cr2, ct);
  piece(dr - cr2, dt, cr2, ct, sr - cr2, st, cr2, ct);
  piece(dl, dt + ct, cl, db - dt - ct - cb, sl, st + ct, cl, sb - st - ct - cb);
  piece(dr - cr2, dt + ct, cr2, db - dt - ct - cb, sr - cr2, st + ct, cr2, sb - st - ct - cb);
  piece(dl, db - cb, cl, cb, sl, sb - cb, cl, cb);
  piece(dl + cl, db - cb, dr - dl - cl - cr2, cb, sl + cl, sb - cb, sr - sl - cl - cr2, cb);
  piece(dr - cr2, db - cb, cr2, cb, sr - cr2, sb - cb, cr2, cb);
}

// Draws the picture an image string describes, limited to rcPaint. False means no manager, no name
// or no picture; true is also returned when nothing of it is visible.
bool CRenderEngine::DrawImageString(cairo_t* cr, CPaintManagerUI* pm, const RECT& rcItem, const RECT& rcPaint,
                                    LPCTSTR image, LPCTSTR modify) {
  if (!pm || !image || !*image) return false;
  ImageSpec spec;
  ParseImageSpec(image, spec);
  // Parsed second, so keys in modify replace those in image.
  ParseImageSpec(modify, spec);
  if (spec.file.empty()) return false;
  const TImageInfo* info = pm->GetImageEx(spec.file.c_str(), spec.mask);
  if (!info) return false;
  RECT source = spec.hasSource ? spec.source : RECT{0, 0, info->width, info->height};
  // The source is cut to the picture's size, so a too large rectangle doesn't sample beyond the
  // picture.
  source.right = std::min<LONG>(source.right, info->width);
  source.bottom = std::min<LONG>(source.bottom, info->height);
  RECT dest = rcItem;
  if (spec.hasDest) {
    // Offsets count from the item's top left corner: with the item at 100, dest 5..25 becomes
    // 105..125. Right and bottom are then cut at the item's edges.
    dest = RECT{rcItem.left + spec.dest.left, rcItem.top + spec.dest.top, rcItem.left + spec.dest.right,
                rcItem.top + spec.dest.bottom};
    dest.right = std::min(dest.right, rcItem.right);
    dest.bottom = std::min(dest.bottom, rcItem.bottom);
  }
  RECT visible;
  if (!IntersectRectUI(&visible, dest, rcPaint)) return true;
  cairo_save(cr);
  cairo_rectangle(cr, visible.left, visible.top, visible.right - visible.left, visible.bottom - visible.top);
  cairo_clip(cr);
  DrawImage(cr, *info, dest, source, spec.corner, spec.fade, spec.hole);
  cairo_restore(cr);
  return true;
}

void CRenderEngine::DrawText(cairo_t* cr, CPaintManagerUI* pm, RECT& rc, LPCTSTR text, DWORD color, int font,
                             UINT style, bool html) {
  const int width = rc.right - rc.left;
  if (style & DT_CALCRECT) {
    // The measured size replaces right and bottom while left and top stay. The current width
    // limits the lines only under DT_WORDBREAK.
    const SIZE sz = GetTextSize(pm, text, font, style, (style & DT_WORDBREAK) ? width : -1, html);
    rc.right = rc.left + sz.cx;
    rc.bottom = rc.top + sz.cy;
    return;
  }
  if (!text || !*text || width <= 0 || rc.bottom <= rc.top) return;
  PangoLayout* layout =
      CTextLayoutCache::ForThisThread().Layout(cr, pm ? pm->GetFontInfo(font) : nullptr, text, style, width, html);
  int tw = 0, th = 0;
  pango_layout_get_pixel_size(layout, &tw, &th);
  double x = rc.left;
  if (style & DT_CENTER) x = rc.left + (width - tw) / 2.0;
  else if (style & DT_RIGHT) x = rc.right - tw;
  if (!(style & DT_SINGLELINE) && (style & DT_WORDBREAK)) {
    // Pango aligns wrapped lines one by one within the layout's width, so x goes back to the left
    // edge; otherwise centring would be applied twice. The alignment is set on every such call
    // because the layout comes from a cache.
    pango_layout_set_alignment(layout, (style & DT_CENTER)  ? PANGO_ALIGN_CENTER
                                       : (style & DT_RIGHT) ? PANGO_ALIGN_RIGHT
                                                            : PANGO_ALIGN_LEFT);
    x = rc.left;
  }
  double y = rc.top;
  if (style & DT_VCENTER) y = rc.top + (rc.bottom - rc.top - th) / 2.0;
  else if (style & DT_BOTTOM) y = rc.bottom - th;
  cairo_save(cr);
  cairo_rectangle(cr, rc.left, rc.top, width, rc.bottom - rc.top);
  cairo_clip(cr);
  // A text colour with alpha 0 counts as opaque: 0x00112233 is drawn as 0xFF112233. DrawColor, by
  // contrast, draws nothing for alpha 0.
  SetSourceColor(cr, color | ((color >> 24) == 0 ? 0xFF000000 : 0));
  // Rounding down starts the text on a whole pixel: a width of 100 and text of 41 give an offset
  // of 29.5, drawn at 29.
  cairo_move_to(cr, std::floor(x), std::floor(y));
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
}

// Measures with the same layout cache DrawText uses. Null text counts as empty, the ellipsis flag
// is removed so the full text is measured, and maxWidth matters only with DT_WORDBREAK.
SIZE CRenderEngine::GetTextSize(CPaintManagerUI* pm, LPCTSTR text, int font, UINT style, int maxWidth, bool html) {
  cairo_t* cr = MeasureContext();
  PangoLayout* layout = CTextLayoutCache::ForThisThread().Layout(cr, pm ? pm->GetFontInfo(font) : nullptr,
                                                                 text ? text : L"", style & ~DT_END_ELLIPSIS,
                                                                 (style & DT_WORDBREAK) ? maxWidth : -1, html);
  int tw = 0, th = 0;
  pango_layout_get_pixel_size(layout, &tw, &th);
  cairo_destroy(cr);
  return SIZE{tw, th};
}
