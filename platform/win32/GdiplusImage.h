// Pictures as GDI+ gives them (Image, Bitmap, Graphics): decoded from a file or from bytes,
// measured, drawn onto an HDC of this layer (a cairo context) and saved through an encoder of
// GdiplusEncoders.h. Decoding is gdk-pixbuf's (PNG, JPEG, GIF, BMP, TIFF ...); saving knows PNG,
// JPEG, BMP and TIFF. Saving writes beside the target and renames, so a failure leaves no file.
#pragma once

#include <cstddef>

#include "platform/win32/GdiplusEncoders.h"

typedef struct _GdkPixbuf GdkPixbuf;

namespace Gdiplus {

enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2 };

struct Rect {
  INT X = 0;
  INT Y = 0;
  INT Width = 0;
  INT Height = 0;
};

class Image {
 public:
  // Never null; a picture that cannot be read gives an image whose GetLastStatus is not Ok.
  static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  // The bytes of a picture file (in the place of a stream on memory).
  static Image* FromBytes(const void* bytes, std::size_t size);
  virtual ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  Status GetLastStatus() const { return m_status; }
  UINT GetWidth() const;
  UINT GetHeight() const;
  // The format by the picture's own bytes (all zeros for a bitmap made in memory).
  Status GetRawFormat(GUID* format) const;
  Status Save(const WCHAR* filename, const CLSID* encoder, const void* parameters = nullptr);

  GdkPixbuf* Pixels() const { return m_pixels; }

 protected:
  Image() = default;
  GdkPixbuf* m_pixels = nullptr;
  GUID m_format{};
  Status m_status = GenericError;
};

class Bitmap : public Image {
 public:
  // A copy of the bitmap's pixels.
  Bitmap(HBITMAP bitmap, void* palette);
};

class Graphics {
 public:
  explicit Graphics(HDC hdc) : m_hdc(hdc) {}
  Status DrawImage(Image* image, INT x, INT y);
  Status DrawImage(Image* image, const Rect& dest, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit);

 private:
  HDC m_hdc;
};

}  // namespace Gdiplus
