/*
 * Shows and hides the toast through one window timer; SetTimer with the same window and id
 * replaces a running timer, so the period starts again.
 */
#include "dialogs/ToastTimer.h"

#include "dialogs/CTipDlg.h"

void ToastTimer::Show(CTipDlg& toast, HWND mainWindow, LPCTSTR text, UINT elapseMs) {
  if (toast.tipText) toast.tipText->SetText(text);
  toast.ShowWindow(true, true);
  ::SetTimer(mainWindow, kTimerId, elapseMs, nullptr);
}

bool ToastTimer::OnTimer(CTipDlg& toast, HWND mainWindow, UINT_PTR timerId) {
  if (timerId != kTimerId) return false;
  toast.ShowWindow(false, true);
  ::KillTimer(mainWindow, kTimerId);
  return true;
}
