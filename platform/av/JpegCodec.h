// JPEG of packed B,G,R frames, for the frames that go through the broker.
#pragma once

#include <cstdint>
#include <vector>

namespace av::detail {

// False when libjpeg refuses the picture.
bool EncodeJpeg(const std::uint8_t* bgr, int width, int height, int quality, std::vector<std::uint8_t>* out);
// Only a picture of exactly width x height (its header is read first: nothing else is decoded);
// false for a corrupt picture or one of another size.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, int width, int height, std::vector<std::uint8_t>* bgr);

}  // namespace av::detail
