// JPEG of packed B,G,R frames, for the frames that go through the broker.
#pragma once

#include <cstdint>
#include <vector>

namespace av::detail {

// False when libjpeg refuses the picture.
bool EncodeJpeg(const std::uint8_t* bgr, int width, int height, int quality, std::vector<std::uint8_t>* out);
// False for a corrupt picture or one larger than max_side in either direction.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, int max_side, std::vector<std::uint8_t>* bgr, int* width,
                int* height);

}  // namespace av::detail
