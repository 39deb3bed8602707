// The picture behind an icon handle of LoadImageW/LoadIconW, for the display backend.
#pragma once

#include "platform/win32/wintypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct IconImage {
  int width = 0;
  int height = 0;
  // Premultiplied ARGB32 in cairo's layout, row after row without padding.
  std::vector<std::uint32_t> pixels;

  // The picture of a live icon handle; null for a destroyed icon, a cursor or any other value. The
  // picture stays valid after the icon is destroyed.
  static std::shared_ptr<const IconImage> Of(HICON icon);
  // The file icon resource id is shipped as: "<program folder>res/icon_<id>.png".
  static std::string ResourceFile(WORD id);
};
