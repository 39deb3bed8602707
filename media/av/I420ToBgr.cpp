/*
 * Converts a planar I420 picture to packed BGR in integer arithmetic, pixel by pixel, without
 * padding between rows.
 */
#include "media/av/I420ToBgr.h"

#include <cstddef>

namespace {

inline std::uint8_t Clamp(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace

void I420ToBgr(const std::uint8_t* i420, int width, int height, std::uint8_t* out) {
  const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  const std::uint8_t* yPlane = i420;
  const std::uint8_t* uPlane = yPlane + w * h;
  const std::uint8_t* vPlane = uPlane + (w / 2) * (h / 2);
  for (std::size_t y = 0; y < h; ++y) {
    const std::uint8_t* yRow = yPlane + y * w;
    // One chroma sample serves a 2 x 2 block of pixels, hence the halved row and column.
    const std::uint8_t* uRow = uPlane + (y / 2) * (w / 2);
    const std::uint8_t* vRow = vPlane + (y / 2) * (w / 2);
    std::uint8_t* o = out + y * w * 3;
    for (std::size_t x = 0; x < w; ++x, o += 3) {
      // Factors are scaled by 256; adding 128 rounds before the shift. Y 235 with neutral chroma
      // gives 65390 >> 8 = 255.
      const int c = 298 * (yRow[x] - 16);
      const int d = uRow[x / 2] - 128;
      const int e = vRow[x / 2] - 128;
      o[0] = Clamp((c + 516 * d + 128) >> 8);
      o[1] = Clamp((c - 100 * d - 208 * e + 128) >> 8);
      o[2] = Clamp((c + 409 * e + 128) >> 8);
    }
  }
}
