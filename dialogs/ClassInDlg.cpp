#include "dialogs/ClassInDlg.h"

#include "classroom/WindowMessages.h"

void ClassInDlg::Notify(TNotifyUI& msg) {
  if (msg.sType != L"click") return;
  if (msg.pSender == m_pBtnOK) {
    // The leave runs inside the send; the popup goes only after it.
    ::SendMessageW(MainWindow(), WM_CLASS_QUIT_AFTER_CLASS, 0, 0);
    ::ShowWindow(m_hWnd, SW_HIDE);
    ::EnableWindow(MainWindow(), TRUE);
  } else if (msg.pSender == m_pBtnCancle || msg.pSender == m_pBtnClose) {
    Dismiss();
  }
}
