/*
 * Serves a constant table of five image codecs in the two-step GDI+ manner: the caller asks for
 * the count and byte size, allocates, then has the records copied out. The copies hold pointers to
 * string literals, so they stay valid and nothing in them is to be freed.
 */
#include "platform/win32/GdiplusEncoders.h"

#include <iterator>

namespace Gdiplus {

namespace {

ImageCodecInfo Encoder(DWORD id, const GUID& format, const WCHAR* name, const WCHAR* description,
                       const WCHAR* extensions, const WCHAR* mime) {
  ImageCodecInfo info{};
  // The id appears in the first field and the last byte, so each table entry needs its own: id 2
  // gives 0x7665C002 and a final 0x02. Image::Save finds its format by comparing this value.
  info.Clsid = GUID{0x7665C000u + id, 0x4B4F, 0x11EF, {0x80, 0x00, 0x56, 0x45, 0x4B, 0x4F, 0x01, static_cast<BYTE>(id)}};
  info.FormatID = format;
  info.CodecName = name;
  info.DllName = nullptr;
  info.FormatDescription = description;
  info.FilenameExtension = extensions;
  info.MimeType = mime;
  info.Flags = 0x00010007;  // encoder, decoder, supports bitmap, built in
  info.Version = 1;
  return info;
}

const ImageCodecInfo kEncoders[] = {
    Encoder(1, ImageFormatBMP, L"Built-in BMP Codec", L"BMP", L"*.BMP;*.DIB;*.RLE", L"image/bmp"),
    Encoder(2, ImageFormatJPEG, L"Built-in JPEG Codec", L"JPEG", L"*.JPG;*.JPEG;*.JPE;*.JFIF", L"image/jpeg"),
    Encoder(3, ImageFormatGIF, L"Built-in GIF Codec", L"GIF", L"*.GIF", L"image/gif"),
    Encoder(4, ImageFormatTIFF, L"Built-in TIFF Codec", L"TIFF", L"*.TIF;*.TIFF", L"image/tiff"),
    Encoder(5, ImageFormatPNG, L"Built-in PNG Codec", L"PNG", L"*.PNG", L"image/png"),
};

constexpr UINT kCount = static_cast<UINT>(std::size(kEncoders));

}  // namespace

Status GetImageEncodersSize(UINT* numEncoders, UINT* size) {
  if (numEncoders == nullptr || size == nullptr) return InvalidParameter;
  *numEncoders = kCount;
  *size = kCount * static_cast<UINT>(sizeof(ImageCodecInfo));
  return Ok;
}

Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
  if (encoders == nullptr) return InvalidParameter;
  // Both numbers must match exactly; a larger buffer is refused as well, and nothing is written.
  if (numEncoders != kCount || size != kCount * sizeof(ImageCodecInfo)) return GenericError;
  for (UINT i = 0; i < kCount; ++i) encoders[i] = kEncoders[i];
  return Ok;
}

}  // namespace Gdiplus
