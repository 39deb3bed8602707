// Helpers shared by the browser shell's windows: window user data and procedures, resource text,
// key and mouse state as engine event flags, the screen's scale factor.
#pragma once

#include <string>

#include "platform/win32/winuser.h"

namespace client {

void StoreWindowUserData(HWND hwnd, void* data);

template <typename T>
T GetUserDataPtr(HWND hwnd) {
  return reinterpret_cast<T>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// Subclassing: installs the new procedure and returns the one it replaced.
WNDPROC ReplaceWindowProc(HWND hwnd, WNDPROC proc);

// At most 99 characters; empty when the id has no string.
std::wstring LoadResourceText(UINT id);

int MouseEventFlags(WPARAM wParam);
int KeyEventFlags(WPARAM wParam, LPARAM lParam);
bool KeyIsDown(WPARAM virtualKey);

// Logical DPI / 96, read once and kept for the life of the process.
float ScreenScaleFactor();

// Logical pixels to device pixels and back, rounded down.
int ToDevicePixels(int value, float scaleFactor);
int ToLogicalPixels(int value, float scaleFactor);

}  // namespace client
