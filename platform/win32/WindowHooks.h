// The WH_CALLWNDPROC hooks, run for each sent message before the window procedure.
#pragma once

#include "platform/win32/winuser.h"

class WindowHooks {
 public:
  // Runs the calling thread's hooks (newest first, as far as each passes the message on).
  // fromThisThread: the sender is the calling thread.
  static void RunCallWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool fromThisThread);
};
