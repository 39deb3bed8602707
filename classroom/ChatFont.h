// The font of the own chat lines.
#pragma once

#include <string>

#include "platform/win32/wintypes.h"

struct ChatFont {
  int size = 9;
  COLORREF colour = 0;
  std::wstring face = L"宋体";
  bool bold = false;
  bool italic = false;
  bool underline = false;
};
