/*
 * Closes the notice on any of its three buttons; OK also asks the classroom window to reconnect.
 */
#include "dialogs/ClassoffForceline.h"

#include "classroom/WindowMessages.h"

void ClassoffForceline::Notify(TNotifyUI& msg) {
  if (msg.sType != L"click") return;
  if (msg.pSender == m_pBtnOK) {
    // Read before Dismiss, so the later send needs nothing from the closed dialog.
    const HWND main = MainWindow();
    Dismiss();
    ::SendMessageW(main, WM_CLASS_RECONNECT_SERVER, 0, 0);
  } else if (msg.pSender == m_pBtnCancle || msg.pSender == m_pBtnClose) {
    Dismiss();
  }
}
