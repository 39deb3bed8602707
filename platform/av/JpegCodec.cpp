/*
 * Converts between packed B,G,R pixels and JPEG in memory with libjpeg. The library reports fatal
 * errors through a handler that must not return, so both directions set a jump point first and
 * turn such an error into a false result. The encoder keeps its C state in a helper, apart from
 * the vector that receives the output.
 */
#include "platform/av/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace av::detail {
namespace {

// `base` must stay the first member: libjpeg stores a pointer to it, and OnError casts that
// pointer back to the whole struct.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which ends the process.
void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void OnMessage(j_common_ptr) {}

// Plain C state only between setjmp and longjmp: nothing with a destructor lives here.
bool Encode(const std::uint8_t* bgr, int width, int height, int quality, unsigned char** mem, unsigned long* size) {
  jpeg_compress_struct c{};
  ErrorManager err{};
  c.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  err.base.output_message = OnMessage;
  // Zero on the direct call; OnError comes back here with 1, and the compressor is released.
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&c);
    return false;
  }
  jpeg_create_compress(&c);
  jpeg_mem_dest(&c, mem, size);
  c.image_width = static_cast<JDIMENSION>(width);
  c.image_height = static_cast<JDIMENSION>(height);
  c.input_components = 3;
  // A libjpeg-turbo color space that takes B,G,R rows as they are, with no swapping beforehand.
  c.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  c.dct_method = JDCT_IFAST;
  jpeg_start_compress(&c, TRUE);
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(bgr + c.next_scanline * stride);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return true;
}

}  // namespace

bool EncodeJpeg(const std::uint8_t* bgr, int width, int height, int quality, std::vector<std::uint8_t>* out) {
  if (!bgr || width <= 0 || height <= 0) return false;
  // Null makes jpeg_mem_dest allocate the output with malloc, which is why it is released with
  // free and not delete.
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  const bool ok = Encode(bgr, width, height, quality, &mem, &size);
  if (ok) out->assign(mem, mem + size);
  std::free(mem);
  return ok;
}

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, int width, int height, std::vector<std::uint8_t>* bgr) {
  if (!data || size == 0 || width <= 0 || height <= 0) return false;
  jpeg_decompress_struct d{};
  ErrorManager err{};
  d.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  err.base.output_message = OnMessage;
  // `bgr` is sized before decompression starts, and only written through its data pointer.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&d);
    return false;
  }
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, data, static_cast<unsigned long>(size));
  // The size is compared before `bgr` is resized, so a picture of another size leaves the caller's
  // buffer unchanged and cannot dictate an allocation.
  if (jpeg_read_header(&d, TRUE) != JPEG_HEADER_OK || d.image_width != static_cast<unsigned>(width) ||
      d.image_height != static_cast<unsigned>(height)) {
    jpeg_destroy_decompress(&d);
    return false;
  }
  d.out_color_space = JCS_EXT_BGR;
  d.dct_method = JDCT_IFAST;
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  bgr->resize(stride * static_cast<std::size_t>(height));
  // Taken after the resize, which may move the storage.
  std::uint8_t* pixels = bgr->data();
  jpeg_start_decompress(&d);
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = pixels + d.output_scanline * stride;
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return true;
}

}  // namespace av::detail
