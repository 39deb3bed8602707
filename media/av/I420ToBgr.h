// I420 (planar Y, then U and V at half width and height) to packed B, G, R rows, BT.601 with
// limited range (Y 16..235). width and height are even; out holds width x height x 3 bytes.
#pragma once

#include <cstdint>

void I420ToBgr(const std::uint8_t* i420, int width, int height, std::uint8_t* out);
