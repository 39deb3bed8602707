// Timer 1 of the classroom window: it carries the toast. Showing a toast sets the text, shows the
// toast with focus and (re)starts the timer, so a second toast gets its own full period; the
// timer's tick hides the toast and stops the timer.
#pragma once

#include "platform/win32/winuser.h"

class CTipDlg;

class ToastTimer {
 public:
  static constexpr UINT_PTR kTimerId = 1;
  static constexpr UINT kDefaultMs = 2000;

  static void Show(CTipDlg& toast, HWND mainWindow, LPCTSTR text, UINT elapseMs = kDefaultMs);
  // For the classroom window's WM_TIMER: true when the tick was the toast's.
  static bool OnTimer(CTipDlg& toast, HWND mainWindow, UINT_PTR timerId);
};
