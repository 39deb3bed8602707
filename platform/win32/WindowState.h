// Desktop-wide state of the model: focus, active, foreground and capture windows, the screens,
// the key state and the registered hot keys.
#pragma once

#include "platform/win32/winuser.h"

#include <vector>

class WindowState {
 public:
  static std::vector<MONITORINFO> Monitors();
  static RECT PrimaryWorkArea();

  // Clears every role the window (or one of its descendants) holds, before it is destroyed.
  static void Forget(HWND hwnd);

  static HWND Focus();
  static HWND SetFocusWindow(HWND hwnd);  // returns the previous one
  static HWND Active();
  static HWND SetActiveWindowHandle(HWND hwnd);
  static HWND Foreground();
  static void SetForeground(HWND hwnd);
  static HWND Capture();
  static HWND SetCaptureWindow(HWND hwnd);

  static void SetKey(int vk, bool down, bool toggled);
  static SHORT KeyState(int vk);

  static bool AddHotKey(HWND hwnd, int id, UINT modifiers, UINT vk);
  static bool RemoveHotKey(HWND hwnd, int id);
};
