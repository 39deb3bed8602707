// The image encoders as GDI+ lists them: a fixed table (BMP, JPEG, GIF, TIFF, PNG) with GDI+'s
// extension lists. Identifiers are our own; only their equality matters.
#pragma once

#include "platform/win32/wintypes.h"

namespace Gdiplus {

enum Status { Ok = 0, GenericError = 1, InvalidParameter = 2, OutOfMemory = 3 };

struct ImageCodecInfo {
  CLSID Clsid;
  GUID FormatID;
  const WCHAR* CodecName;
  const WCHAR* DllName;
  const WCHAR* FormatDescription;
  const WCHAR* FilenameExtension;  // ';'-separated patterns such as "*.BMP;*.DIB;*.RLE"
  const WCHAR* MimeType;
  DWORD Flags;
  DWORD Version;
  DWORD SigCount;
  DWORD SigSize;
  const BYTE* SigPattern;
  const BYTE* SigMask;
};

inline constexpr GUID ImageFormatBMP{0x7665B001, 0x4B4F, 0x11EF, {0x80, 0x00, 0x56, 0x45, 0x4B, 0x4F, 0x00, 0x01}};
inline constexpr GUID ImageFormatJPEG{0x7665B002, 0x4B4F, 0x11EF, {0x80, 0x00, 0x56, 0x45, 0x4B, 0x4F, 0x00, 0x02}};
inline constexpr GUID ImageFormatGIF{0x7665B003, 0x4B4F, 0x11EF, {0x80, 0x00, 0x56, 0x45, 0x4B, 0x4F, 0x00, 0x03}};
inline constexpr GUID ImageFormatTIFF{0x7665B004, 0x4B4F, 0x11EF, {0x80, 0x00, 0x56, 0x45, 0x4B, 0x4F, 0x00, 0x04}};
inline constexpr GUID ImageFormatPNG{0x7665B005, 0x4B4F, 0x11EF, {0x80, 0x00, 0x56, 0x45, 0x4B, 0x4F, 0x00, 0x05}};

// Number of encoders and the byte size of the block GetImageEncoders fills.
Status GetImageEncodersSize(UINT* numEncoders, UINT* size);
// Fills encoders with numEncoders records; both counts must be those of GetImageEncodersSize.
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);

}  // namespace Gdiplus
