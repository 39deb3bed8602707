// The JPEG coding of broker frames, built into this test from the layer's sources.
#include "platform/av/JpegCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using av::detail::DecodeJpeg;
using av::detail::EncodeJpeg;

std::vector<std::uint8_t> Gradient(int w, int h) {
  std::vector<std::uint8_t> bgr(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = &bgr[(static_cast<std::size_t>(y) * w + x) * 3];
      p[0] = static_cast<std::uint8_t>(x * 255 / w);  // blue grows to the right
      p[1] = 40;
      p[2] = static_cast<std::uint8_t>(y * 255 / h);  // red grows downwards
    }
  return bgr;
}

TEST(JpegCodec, RoundTripKeepsSizeAndChannelOrder) {
  const auto bgr = Gradient(64, 48);
  std::vector<std::uint8_t> jpeg, back;
  ASSERT_TRUE(EncodeJpeg(bgr.data(), 64, 48, 90, &jpeg));
  int w = 0, h = 0;
  ASSERT_TRUE(DecodeJpeg(jpeg.data(), jpeg.size(), 8192, &back, &w, &h));
  EXPECT_EQ(64, w);
  EXPECT_EQ(48, h);
  ASSERT_EQ(bgr.size(), back.size());
  long error = 0;
  for (std::size_t i = 0; i < bgr.size(); ++i) error += std::abs(bgr[i] - back[i]);
  EXPECT_LT(error / static_cast<double>(bgr.size()), 4.0);
  // Bottom-right pixel: much blue and red, little green.
  const auto* p = &back[(47 * 64 + 63) * 3];
  EXPECT_GT(p[0], 200);
  EXPECT_LT(p[1], 80);
  EXPECT_GT(p[2], 200);
}

TEST(JpegCodec, RefusesWhatItCannotTrust) {
  const auto bgr = Gradient(100, 10);
  std::vector<std::uint8_t> jpeg, out;
  ASSERT_TRUE(EncodeJpeg(bgr.data(), 100, 10, 70, &jpeg));
  int w = -1, h = -1;
  const std::vector<std::uint8_t> garbage(200, 0xAB);
  struct Case {
    const char* name;
    const std::uint8_t* data;
    std::size_t size;
    int max_side;
  };
  const std::vector<Case> cases = {
      {"garbage", garbage.data(), garbage.size(), 8192},
      {"empty", jpeg.data(), 0, 8192},
      {"null", nullptr, 10, 8192},
      {"header only", jpeg.data(), 4, 8192},
      {"wider than allowed", jpeg.data(), jpeg.size(), 50},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodeJpeg(c.data, c.size, c.max_side, &out, &w, &h)) << c.name;
  EXPECT_FALSE(EncodeJpeg(nullptr, 10, 10, 70, &jpeg));
  EXPECT_FALSE(EncodeJpeg(bgr.data(), 0, 10, 70, &jpeg));
}

}  // namespace
