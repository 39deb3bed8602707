#pragma once

#include "platform/dui/UIDefine.h"

// A decoded picture held by the paint manager's image cache.
struct TImageInfo {
  cairo_surface_t* surface = nullptr;  // ARGB32, premultiplied
  int width = 0;
  int height = 0;
  bool alpha = false;
};

// One font of a skin.
struct TFontInfo {
  CDuiString name;
  int size = 12;  // pixels
  bool bold = false;
  bool underline = false;
  bool italic = false;
};
