/*
 * Turns a click on the start page's button into a synchronous WM_CLASS_SCREEN_SHARE_REOPEN to the
 * classroom window. InitWindow looks up both controls; one that the skin lacks stays null.
 */
#include "dialogs/ClassWaitScreenShareDlg.h"

#include "classroom/WindowMessages.h"

void ClassWaitScreenShareDlg::InitWindow() {
  CControlUI* tab = m_PaintManager.FindControl(L"tabScreenChange");
  m_pTabScreenChange = tab ? static_cast<CTabLayoutUI*>(tab->GetInterface(L"TabLayout")) : nullptr;
  CControlUI* button = m_PaintManager.FindControl(L"btnScreenShare");
  m_pBtnScreenShare = button ? static_cast<CButtonUI*>(button->GetInterface(L"Button")) : nullptr;
}

void ClassWaitScreenShareDlg::Notify(TNotifyUI& msg) {
  if (msg.sType == L"click" && msg.pSender == m_pBtnScreenShare) ::SendMessageW(MainWindow(), WM_CLASS_SCREEN_SHARE_REOPEN, 0, 0);
}
