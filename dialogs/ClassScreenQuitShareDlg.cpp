/*
 * Handles the toolbar of a running screen share. The clarity button flips a flag, swaps its images
 * and reports the new value to the classroom window. Ending the share goes through StopShare,
 * reached from the quit button by way of Quit, which also tells the class, or directly by a window
 * message, which does not.
 */
#include "dialogs/ClassScreenQuitShareDlg.h"

#include "app/Globals.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/WindowMessages.h"
#include "dialogs/ButtonImages.h"
#include "dialogs/FindControls.h"
#include "media/im/UserManager.h"
#include "platform/win32/Utf8.h"

void ClassScreenQuitShareDlg::InitWindow() {
  m_pBtnVideoClarity = FindButton(m_PaintManager, L"btnVideoClarity");
  m_pBtnQuitScreenShare = FindButton(m_PaintManager, L"btnQuitScreenShare");
  m_highClarity = true;
  ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, ::GetWindowLongW(m_hWnd, GWL_EXSTYLE) | static_cast<LONG>(WS_EX_TOOLWINDOW));
}

// bHandled is set only for the one message handled here; for the others it stays as the caller
// passed it.
LRESULT ClassScreenQuitShareDlg::HandleCustomMessage(UINT uMsg, WPARAM, LPARAM, BOOL& bHandled) {
  if (uMsg == WM_CLASS_QUIT_SHARE_DLG) {
    StopShare();
    bHandled = TRUE;
  }
  return 0;
}

void ClassScreenQuitShareDlg::Notify(TNotifyUI& msg) {
  if (msg.sType != L"click") return;
  if (msg.pSender == m_pBtnVideoClarity) ToggleClarity();
  else if (msg.pSender == m_pBtnQuitScreenShare) Quit();
}

// The flag and the button images change together here, so the picture matches what IsHighClarity
// returns.
void ClassScreenQuitShareDlg::ShowClarity(bool high) {
  m_highClarity = high;
  if (high) SetButtonImages(m_pBtnVideoClarity, L"highclaritynormal.png", L"highclarityhot.png", L"highclarityhot.png");
  else SetButtonImages(m_pBtnVideoClarity, L"smoothclaritynormal.png", L"smoothclarityhot.png", L"smoothclarityhot.png");
  if (m_pBtnVideoClarity) m_pBtnVideoClarity->SetHotForeImage(high ? L"highclarityhot.png" : L"smoothclarityhot.png");
}

// The flag is flipped first, so the message carries the new state: 1 for high clarity, 0 for
// smooth.
void ClassScreenQuitShareDlg::ToggleClarity() {
  ShowClarity(!m_highClarity);
  // The toolbar has no owner: the classroom window is reached through its global.
  if (CMainWindow* main = g_mainWindow.load()) ::SendMessageW(main->GetHWND(), WM_CLASS_SCREEN_SHARE_3366, m_highClarity ? 1 : 0, 0);
}

void ClassScreenQuitShareDlg::StopShare() {
  ::ShowWindow(m_hWnd, SW_HIDE);
  // The next share starts with the high clarity button, whatever was chosen in this one.
  ShowClarity(true);
  CMainWindow* main = g_mainWindow.load();
  if (!main) return;
  CVideoViewDlg& view = main->VideoView();
  ::ShowWindow(main->m_classScreenShareDlg.GetHWND(), SW_HIDE);
  if (view.m_screenRender) ::ShowWindow(view.m_screenRender->GetSafeHwnd(), SW_HIDE);
  if (CTabLayoutUI* tab = main->m_cefChild.m_waitScreenShareDlg.m_pTabScreenChange) tab->SelectItem(0);

  // The flags have to be set before the WM_MOVE below, because that message makes the browser host
  // lay out again and it reads m_sharing. Clearing m_sharing also makes a pending reopen timer of
  // the share frame end without opening the share again.
  main->m_classScreenShareDlg.m_sharing = false;
  view.m_screenLayout = true;
  main->m_normalLayout = true;
  ::SendMessageW(main->m_cefChild.GetHWND(), WM_MOVE, 0, 0);
  // The size is set after the relayout, so 176 x 132 at the origin is applied on top of whatever
  // the relayout did.
  if (view.m_ownCameraRender) ::SetWindowPos(view.m_ownCameraRender->GetSafeHwnd(), nullptr, 0, 0, 176, 132, SWP_NOZORDER | SWP_NOACTIVATE);
  view.m_sdkWrapper.CloseScreenShare();
}

void ClassScreenQuitShareDlg::Quit() {
  StopShare();
  const std::string teacher = Utf8::FromWide(static_cast<const wchar_t*>(g_userManager.GetTeacherId()));
  ClassroomMessage::Queue(ClassroomMessage::Native("endscreenshare", teacher));
}
