// The JPEG coding of broker frames, built into this test from the layer's sources.
#include "platform/av/JpegCodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "veko/BuildConfig.h"

namespace {

using av::detail::DecodeJpeg;
using av::detail::EncodeJpeg;

// Runs a synthetic picture through the JPEG coder and decoder, then gives the decoder input it
// must refuse. Blue follows the column and red the row, so a swapped channel or a shifted row
// changes the colours measurably. The refusal test also bounds time and output size, since a
// correct refusal that came only after decoding would still be too costly.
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
  ASSERT_TRUE(DecodeJpeg(jpeg.data(), jpeg.size(), 64, 48, &back));
  ASSERT_EQ(bgr.size(), back.size());
  long error = 0;
  for (std::size_t i = 0; i < bgr.size(); ++i) error += std::abs(bgr[i] - back[i]);
  // JPEG is lossy, so the mean error per byte is bounded instead of asking for equality. It also
  // catches blue and red changing places, which the corner pixel cannot: there they start as 251
  // and 249.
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
  // This valid stream is reused below, cut to 0 or 4 bytes or announced with a wrong size, so that
  // each of those cases has a single thing wrong.
  ASSERT_TRUE(EncodeJpeg(bgr.data(), 100, 10, 70, &jpeg));
  const std::vector<std::uint8_t> garbage(200, 0xAB);
  // 312 bytes whose header claims 8192 x 8192: decoding it would fill 201 MB for half a second.
  std::ifstream file(std::string(VEKO_SOURCE_DIR) + "/tests/av/data/huge_claimed_size.jpg", std::ios::binary);
  const std::vector<std::uint8_t> huge((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // An unreadable file would give zero bytes and be refused merely as empty, so the length is
  // checked first.
  ASSERT_EQ(312u, huge.size());
  struct Case {
    const char* name;
    const std::uint8_t* data;
    std::size_t size;
    // The size announced to the decoder, which may differ from the one in the JPEG header.
    int width, height;
  };
  const std::vector<Case> cases = {
      {"garbage", garbage.data(), garbage.size(), 100, 10},
      {"empty", jpeg.data(), 0, 100, 10},
      {"null", nullptr, 10, 100, 10},
      {"header only", jpeg.data(), 4, 100, 10},
      {"another width", jpeg.data(), jpeg.size(), 50, 10},
      {"another height", jpeg.data(), jpeg.size(), 100, 11},
      {"claims 8192 x 8192, announced 320 x 240", huge.data(), huge.size(), 320, 240},
  };
  for (const auto& c : cases) {
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(DecodeJpeg(c.data, c.size, c.width, c.height, &out)) << c.name;
    // Refused from the header alone, never decoded.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(50)) << c.name;
    // The limit is 1048576 bytes, whereas 8192 x 8192 pixels of three bytes would take 201326592.
    EXPECT_LT(out.size(), 1u << 20) << c.name;
  }
  EXPECT_FALSE(EncodeJpeg(nullptr, 10, 10, 70, &jpeg));
  EXPECT_FALSE(EncodeJpeg(bgr.data(), 0, 10, 70, &jpeg));
}

}  // namespace
