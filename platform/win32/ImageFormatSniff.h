// The GDI+ image-format id of picture bytes by their signature (PNG, JPEG, GIF, BMP, TIFF); all
// zeros for anything else. Header-only: components use it without linking the layer.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/win32/GdiplusEncoders.h"

inline GUID ImageFormatOfBytes(const unsigned char* bytes, std::size_t size) {
  auto starts = [&](const char* magic, std::size_t n) { return size >= n && std::memcmp(bytes, magic, n) == 0; };
  if (starts("\x89PNG\r\n\x1a\n", 8)) return Gdiplus::ImageFormatPNG;
  if (starts("\xFF\xD8\xFF", 3)) return Gdiplus::ImageFormatJPEG;
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return Gdiplus::ImageFormatGIF;
  if (starts("BM", 2)) return Gdiplus::ImageFormatBMP;
  if (starts("II*\0", 4) || starts("MM\0*", 4)) return Gdiplus::ImageFormatTIFF;
  return GUID{};
}
