/*
 * Holds each picture as one gdk-pixbuf with straight alpha and converts to or from cairo's
 * premultiplied pixels at the borders: bitmaps coming in, drawing going out. Decoding happens in
 * the constructor of DecodedImage, and its outcome stays in m_status and m_pixels, which is null
 * for a failed picture. Measuring, saving and drawing check that pointer, so a failed image has
 * size 0 and is refused elsewhere.
 */
#include "platform/win32/GdiplusImage.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win32/Bitmap.h"
#include "platform/win32/CairoDC.h"
#include "platform/win32/ImageFormatSniff.h"
#include "platform/win32/PathUtil.h"

namespace Gdiplus {

namespace {

class DecodedImage : public Image {
 public:
  // On an early return or a failed decode the base class defaults stay: null pixels and
  // GenericError.
  DecodedImage(const unsigned char* bytes, std::size_t size) {
    if (!bytes || size == 0) return;
    m_format = ImageFormatOfBytes(bytes, size);
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    const bool written = gdk_pixbuf_loader_write(loader, bytes, size, nullptr);
    // The loader must be closed before it is released, even after a failed write. Closing also
    // ends the decoding, so data that breaks off early may be reported only here.
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf) {
      // The loader owns the pixbuf; this extra reference keeps it alive past the unref of the
      // loader.
      m_pixels = GDK_PIXBUF(g_object_ref(pixbuf));
      m_status = Ok;
    }
    g_object_unref(loader);
  }
};

// cairo's premultiplied ARGB to gdk-pixbuf's straight RGBA.
GdkPixbuf* PixbufOfSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* src = cairo_image_surface_get_data(surface);
  const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, w, h);
  if (!pixbuf || !src) return pixbuf;
  guchar* dst = gdk_pixbuf_get_pixels(pixbuf);
  const int dstStride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < h; ++y) {
    const auto* s = reinterpret_cast<const uint32_t*>(src + y * stride);
    guchar* d = dst + y * dstStride;
    for (int x = 0; x < w; ++x, d += 4) {
      const uint32_t p = s[x];
      // Formats without alpha leave the top byte undefined, so they count as opaque.
      const unsigned a = alpha ? p >> 24 : 255;
      // Undoes the premultiplication with rounding: colour 64 at alpha 128 gives (64 * 255 + 64) /
      // 128 = 128. Alpha 0 gives 0, which avoids dividing by zero.
      auto straight = [a](unsigned c) { return static_cast<guchar>(a ? (c * 255 + a / 2) / a : 0); };
      d[0] = straight((p >> 16) & 0xFF);
      d[1] = straight((p >> 8) & 0xFF);
      d[2] = straight(p & 0xFF);
      d[3] = static_cast<guchar>(a);
    }
  }
  return pixbuf;
}

// The caller destroys the returned surface, which may be one in an error state but is not null.
// Colours are premultiplied rounding down: 200 at alpha 128 becomes 100.
cairo_surface_t* SurfaceOfPixbuf(GdkPixbuf* pixbuf) {
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_flush(surface);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
  const int srcStride = gdk_pixbuf_get_rowstride(pixbuf);
  unsigned char* dst = cairo_image_surface_get_data(surface);
  const int dstStride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    const guchar* s = src + y * srcStride;
    auto* d = reinterpret_cast<uint32_t*>(dst + y * dstStride);
    for (int x = 0; x < w; ++x, s += channels) {
      // A fourth byte exists only with an alpha channel; in a three-channel row s[3] would already
      // belong to the next pixel.
      const unsigned a = alpha ? s[3] : 255;
      d[x] = (a << 24) | ((s[0] * a / 255) << 16) | ((s[1] * a / 255) << 8) | (s[2] * a / 255);
    }
  }
  // Tells cairo that the pixels were changed behind its back; without it, cached contents could be
  // drawn.
  cairo_surface_mark_dirty(surface);
  return surface;
}

// Maps an encoder's Clsid to gdk-pixbuf's name for the format. GIF is in the encoder table but has
// no case here, so it gives null, as an unknown Clsid does, and Save returns InvalidParameter.
const char* SaverFor(const CLSID* encoder) {
  UINT count = 0, size = 0;
  if (!encoder || GetImageEncodersSize(&count, &size) != Ok) return nullptr;
  std::vector<ImageCodecInfo> codecs(count);
  if (GetImageEncoders(count, size, codecs.data()) != Ok) return nullptr;
  for (const ImageCodecInfo& codec : codecs) {
    if (!(codec.Clsid == *encoder)) continue;
    if (codec.FormatID == ImageFormatPNG) return "png";
    if (codec.FormatID == ImageFormatJPEG) return "jpeg";
    if (codec.FormatID == ImageFormatBMP) return "bmp";
    if (codec.FormatID == ImageFormatTIFF) return "tiff";
  }
  return nullptr;
}

}  // namespace

Image* Image::FromFile(const WCHAR* filename, BOOL) {
  std::vector<unsigned char> bytes;
  if (filename && *filename) {
    // A file that cannot be opened simply gives no bytes, and DecodedImage then keeps its
    // GenericError status.
    std::ifstream in(PathUtil::ToNative(filename), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return new DecodedImage(bytes.data(), bytes.size());
}

Image* Image::FromBytes(const void* bytes, std::size_t size) {
  return new DecodedImage(static_cast<const unsigned char*>(bytes), size);
}

Image::~Image() {
  // Drops the one reference the image holds.
  if (m_pixels) g_object_unref(m_pixels);
}

UINT Image::GetWidth() const { return m_pixels ? static_cast<UINT>(gdk_pixbuf_get_width(m_pixels)) : 0; }
UINT Image::GetHeight() const { return m_pixels ? static_cast<UINT>(gdk_pixbuf_get_height(m_pixels)) : 0; }

// The format is written even when decoding failed, so a recognised but broken file gives its
// format along with GenericError.
Status Image::GetRawFormat(GUID* format) const {
  if (!format) return InvalidParameter;
  *format = m_format;
  return m_pixels ? Ok : GenericError;
}

Status Image::Save(const WCHAR* filename, const CLSID* encoder, const void*) {
  const char* type = SaverFor(encoder);
  if (!m_pixels || !filename || !*filename || !type) return InvalidParameter;
  // An own reference, so that the unref after saving is right both for the original and for a
  // flattened replacement.
  GdkPixbuf* pixels = GDK_PIXBUF(g_object_ref(m_pixels));
  if (std::string(type) == "jpeg" && gdk_pixbuf_get_has_alpha(pixels)) {
    // JPEG has no transparency: flattened onto white.
    GdkPixbuf* flat = gdk_pixbuf_composite_color_simple(pixels, gdk_pixbuf_get_width(pixels), gdk_pixbuf_get_height(pixels),
                                                        GDK_INTERP_NEAREST, 255, 8, 0xFFFFFF, 0xFFFFFF);
    g_object_unref(pixels);
    if (!flat) return OutOfMemory;
    pixels = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, gdk_pixbuf_get_width(flat), gdk_pixbuf_get_height(flat));
    gdk_pixbuf_copy_area(flat, 0, 0, gdk_pixbuf_get_width(flat), gdk_pixbuf_get_height(flat), pixels, 0, 0);
    g_object_unref(flat);
  }
  const std::string target = PathUtil::ToNative(filename);
  // The temporary file lies in the target's folder, so the rename stays on one file system and
  // replaces an existing file in one step. The process id keeps two processes apart: p.png saved
  // by process 42 goes through p.png.part42.
  const std::string temporary = target + ".part" + std::to_string(getpid());
  const gboolean saved = gdk_pixbuf_save(pixels, temporary.c_str(), type, nullptr, nullptr);
  g_object_unref(pixels);
  if (!saved || std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::remove(temporary.c_str());
    return GenericError;
  }
  return Ok;
}

// Without a surface for the handle the image stays empty with GenericError. The format stays all
// zeros, since there are no file bytes to judge by.
Bitmap::Bitmap(HBITMAP bitmap, void*) {
  cairo_surface_t* surface = SurfaceOfBitmap(bitmap);
  if (!surface) return;
  m_pixels = PixbufOfSurface(surface);
  m_status = m_pixels ? Ok : OutOfMemory;
}

// Draws the whole picture unscaled, one image pixel to one unit of the context.
Status Graphics::DrawImage(Image* image, INT x, INT y) {
  if (!image || !image->Pixels()) return InvalidParameter;
  const Rect dest{x, y, static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight())};
  return DrawImage(image, dest, 0, 0, dest.Width, dest.Height, UnitPixel);
}

Status Graphics::DrawImage(Image* image, const Rect& dest, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit) {
  cairo_t* cr = CairoOfDC(m_hdc);
  if (!cr || !image || !image->Pixels() || srcwidth <= 0 || srcheight <= 0 || dest.Width <= 0 || dest.Height <= 0)
    return InvalidParameter;
  cairo_surface_t* surface = SurfaceOfPixbuf(image->Pixels());
  cairo_save(cr);
  // The clip is essential: the padded pattern below has no outer limit, and the paint would
  // otherwise cover everything around dest.
  cairo_rectangle(cr, dest.X, dest.Y, dest.Width, dest.Height);
  cairo_clip(cr);
  cairo_translate(cr, dest.X, dest.Y);
  // Translation comes before scaling, so dest.X is not scaled while srcx counts in source pixels.
  // With srcwidth 100, dest.Width 200 and srcx 10, the scale is 2 and source column 10 lands on
  // dest.X.
  cairo_scale(cr, static_cast<double>(dest.Width) / srcwidth, static_cast<double>(dest.Height) / srcheight);
  cairo_set_source_surface(cr, surface, -srcx, -srcy);
  // A stretched picture keeps its edge colours to the edge (no fade into transparency).
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  // Removes the clip, the transform and the source, leaving the caller's context as it was.
  cairo_restore(cr);
  cairo_surface_destroy(surface);
  return Ok;
}

}  // namespace Gdiplus
