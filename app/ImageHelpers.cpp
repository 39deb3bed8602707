#include "app/ImageHelpers.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/CString.h"
#include "platform/win32/GdiplusEncoders.h"

GUID GetEncoderClsid(const wchar_t* extension) {
  if (extension == nullptr) return GUID{};
  UINT count = 0;
  UINT size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0 || size == 0) return GUID{};
  std::vector<Gdiplus::ImageCodecInfo> encoders((size + sizeof(Gdiplus::ImageCodecInfo) - 1) /
                                                sizeof(Gdiplus::ImageCodecInfo));
  if (Gdiplus::GetImageEncoders(count, size, encoders.data()) != Gdiplus::Ok) return GUID{};
  for (UINT i = 0; i < count; ++i) {
    const wchar_t* list = encoders[i].FilenameExtension;
    if (list == nullptr) continue;
    const std::wstring patterns(list);
    size_t start = 0;
    while (start <= patterns.size()) {
      size_t stop = patterns.find(L';', start);
      if (stop == std::wstring::npos) stop = patterns.size();
      const std::wstring entry = patterns.substr(start, stop - start);
      const size_t dot = entry.rfind(L'.');
      if (dot != std::wstring::npos && CString(entry.c_str() + dot).CompareNoCase(extension) == 0)
        return encoders[i].FormatID;
      start = stop + 1;
    }
  }
  return GUID{};
}

bool CopyImageCentered(BYTE* destination, const BYTE* source, std::size_t destinationLength,
                       std::size_t sourceLength, SIZE destinationSize, SIZE sourceSize, int bytesPerPixel) {
  if (destination == nullptr || source == nullptr || bytesPerPixel <= 0) return false;
  if (destinationSize.cx <= 0 || destinationSize.cy <= 0 || sourceSize.cx <= 0 || sourceSize.cy <= 0) return false;
  if (sourceSize.cx > destinationSize.cx || sourceSize.cy > destinationSize.cy) return false;
  const std::uint64_t pixel = static_cast<std::uint64_t>(bytesPerPixel);
  std::uint64_t destinationRow = 0, destinationBytes = 0, sourceRow = 0, sourceBytes = 0;
  if (__builtin_mul_overflow(static_cast<std::uint64_t>(destinationSize.cx), pixel, &destinationRow) ||
      __builtin_mul_overflow(destinationRow, static_cast<std::uint64_t>(destinationSize.cy), &destinationBytes) ||
      __builtin_mul_overflow(static_cast<std::uint64_t>(sourceSize.cx), pixel, &sourceRow) ||
      __builtin_mul_overflow(sourceRow, static_cast<std::uint64_t>(sourceSize.cy), &sourceBytes))
    return false;
  if (destinationBytes != destinationLength || sourceBytes != sourceLength) return false;

  const std::uint64_t left = static_cast<std::uint64_t>((destinationSize.cx - sourceSize.cx) / 2) * pixel;
  const std::uint64_t top = static_cast<std::uint64_t>((destinationSize.cy - sourceSize.cy) / 2);
  for (std::uint64_t row = 0; row < static_cast<std::uint64_t>(sourceSize.cy); ++row) {
    std::memcpy(destination + (top + row) * destinationRow + left, source + row * sourceRow,
                static_cast<std::size_t>(sourceRow));
  }
  return true;
}
