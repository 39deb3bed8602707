#include "app/ImageHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/win32/GdiplusEncoders.h"

namespace {

TEST(GetEncoderClsid, MatchesEncoderExtensionsIgnoringCase) {
  struct Case {
    const wchar_t* extension;
    GUID expected;
  } cases[] = {
      {L".jpg", Gdiplus::ImageFormatJPEG}, {L".JPEG", Gdiplus::ImageFormatJPEG}, {L".jfif", Gdiplus::ImageFormatJPEG},
      {L".png", Gdiplus::ImageFormatPNG},  {L".bmp", Gdiplus::ImageFormatBMP},   {L".DIB", Gdiplus::ImageFormatBMP},
      {L".gif", Gdiplus::ImageFormatGIF},  {L".tif", Gdiplus::ImageFormatTIFF},  {L".tiff", Gdiplus::ImageFormatTIFF},
      {L".webp", GUID{}},                  {L"png", GUID{}},                     {L"", GUID{}},
  };
  for (const Case& c : cases) EXPECT_EQ(GetEncoderClsid(c.extension), c.expected) << c.extension;
  EXPECT_EQ(GetEncoderClsid(nullptr), GUID{});
  EXPECT_EQ(GetEncoderClsid(L".JPG"), GetEncoderClsid(L".jpeg"));
  EXPECT_FALSE(GetEncoderClsid(L".png") == GetEncoderClsid(L".bmp"));
}

// Rows of a width x height frame of one byte per pixel, drawn as characters.
std::vector<BYTE> Frame(int width, int height, BYTE fill) {
  return std::vector<BYTE>(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

TEST(CopyImageCentered, CopiesIntoTheMiddleAndLeavesMargins) {
  std::vector<BYTE> destination = Frame(4, 4, '.');
  const std::vector<BYTE> source = Frame(2, 4, '#');
  ASSERT_TRUE(CopyImageCentered(destination.data(), source.data(), destination.size(), source.size(), SIZE{4, 4},
                                SIZE{2, 4}, 1));
  EXPECT_EQ(std::string(destination.begin(), destination.end()), ".##..##..##..##.");

  // Odd margins: the extra pixel goes to the right and the bottom; 3 bytes per pixel.
  std::vector<BYTE> rgb(4 * 4 * 3, 0);
  std::vector<BYTE> pixel(1 * 1 * 3, 7);
  ASSERT_TRUE(CopyImageCentered(rgb.data(), pixel.data(), rgb.size(), pixel.size(), SIZE{4, 4}, SIZE{1, 1}, 3));
  for (size_t i = 0; i < rgb.size(); ++i) {
    const size_t p = i / 3;
    EXPECT_EQ(rgb[i], (p == 1 * 4 + 1) ? 7 : 0) << i;
  }
}

TEST(CopyImageCentered, RefusesBadSizesAndChangesNothing) {
  std::vector<BYTE> destination = Frame(4, 4, '.');
  const std::vector<BYTE> big = Frame(5, 4, '#');
  const std::vector<BYTE> small = Frame(2, 2, '#');
  struct Case {
    const char* what;
    const BYTE* source;
    size_t destinationLength, sourceLength;
    SIZE destinationSize, sourceSize;
    int bytesPerPixel;
  } cases[] = {
      {"wider source", big.data(), 16, 20, {4, 4}, {5, 4}, 1},
      {"higher source", big.data(), 16, 20, {4, 4}, {4, 5}, 1},
      {"null source", nullptr, 16, 4, {4, 4}, {2, 2}, 1},
      {"destination length", small.data(), 15, 4, {4, 4}, {2, 2}, 1},
      {"source length", small.data(), 16, 5, {4, 4}, {2, 2}, 1},
      {"zero lengths", small.data(), 0, 0, {0, 0}, {0, 0}, 1},
      {"negative sizes", small.data(), 16, 4, {-4, -4}, {-2, -2}, 1},
      {"zero bytes per pixel", small.data(), 16, 4, {4, 4}, {2, 2}, 0},
      {"32-bit overflow", small.data(), 0, 4, {65536, 65536}, {2, 2}, 1},
      {"64-bit overflow", small.data(), 16, 4, {INT_MAX, INT_MAX}, {2, 2}, INT_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(CopyImageCentered(destination.data(), c.source, c.destinationLength, c.sourceLength,
                                   c.destinationSize, c.sourceSize, c.bytesPerPixel))
        << c.what;
    EXPECT_EQ(destination, Frame(4, 4, '.')) << c.what;
  }
  EXPECT_FALSE(CopyImageCentered(nullptr, small.data(), 16, 4, SIZE{4, 4}, SIZE{2, 2}, 1));
}

}  // namespace
