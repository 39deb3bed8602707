// One picture of the program's own resources of type "PNG", decoded once and kept until the
// object goes; drawn at its own size or stretched from a part of it.
#pragma once

#include <memory>

#include "platform/win32/GdiplusImage.h"

class CPngImage2 {
 public:
  CPngImage2() = default;
  virtual ~CPngImage2();
  CPngImage2(const CPngImage2&) = delete;
  CPngImage2& operator=(const CPngImage2&) = delete;

  // True when the picture now holds the decoded image; a picture that holds one refuses.
  bool LoadPng(HMODULE module, LPCWSTR name);
  // Both false when the picture holds no image.
  bool DrawAt(HDC dc, int x, int y);
  bool DrawPart(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight);

 private:
  std::unique_ptr<Gdiplus::Image> m_image;
};
