// Where a new browser goes: a child of one of our windows at a rectangle, or windowless.
#pragma once

#include "platform/cef/CefString.h"
#include "platform/win32/wintypes.h"

struct CefWindowInfo {
  // Turns edges into position and size: left 10, top 20, right 310, bottom 220 gives x 10, y 20,
  // width 300, height 200.
  void SetAsChild(HWND parent, RECT rect) {
    parent_window = parent;
    x = rect.left;
    y = rect.top;
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
    windowless_rendering_enabled = false;
  }
  // Sets only the parent and the name; position, size and the windowless flag stay as they were.
  void SetAsPopup(HWND parent, const CefString& name) {
    parent_window = parent;
    window_name = name;
  }
  // Leaves the rectangle alone, so it is empty unless set separately.
  void SetAsWindowless(HWND parent, bool transparent) {
    parent_window = parent;
    windowless_rendering_enabled = true;
    transparent_painting_enabled = transparent;
  }

  DWORD ex_style = 0;
  CefString window_name;
  DWORD style = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  HWND parent_window = nullptr;
  HMENU menu = nullptr;
  bool windowless_rendering_enabled = false;
  bool transparent_painting_enabled = false;
  HWND window = nullptr;
};
