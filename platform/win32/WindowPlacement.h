// Window placement (the normal rectangle of a minimised or maximised window and its show state),
// deferred moves of several windows at once, and the frame around a client area.
#pragma once

#include "platform/win32/winuser.h"

struct WINDOWPLACEMENT {
  UINT length = sizeof(WINDOWPLACEMENT);
  UINT flags = 0;
  UINT showCmd = SW_SHOWNORMAL;  // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED when read
  POINT ptMinPosition{-1, -1};
  POINT ptMaxPosition{-1, -1};
  RECT rcNormalPosition{};  // relative to the parent's client area, the screen for top-level windows
};

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
// Stores the normal rectangle, then shows the window with showCmd.
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);

// The window's frame lies outside its rectangle here (the window manager's decorations, the menu
// bar), so the window rectangle of a client rectangle is that same rectangle.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
inline BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

struct HDWP__;
using HDWP = HDWP__*;
// The moves are made in the order deferred, when the batch ends.
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL EndDeferWindowPos(HDWP batch);
