// The caption buttons and the small clicks of the classroom window's frame: minimise, maximise,
// restore, close, the emoji picker, the screenshot tool and the course-invitation editor.
#include "app/Globals.h"
#include "classroom/CMainWindow.h"
#include "classroom/ControlGeometry.h"
#include "classroom/PopupGeometry.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"

namespace {

constexpr int kTeacher = 1;
constexpr int kRestoredWidth = 1200;
constexpr int kRestoredHeight = 702;
constexpr UINT kScreenSpyTemplate = 102;

// The second monitor holds the window when its client area starts at or right of the primary
// screen's right edge.
bool OnSecondMonitor(HWND window, int monitorCount, const CMainWindow::MonitorArea& second) {
  // Without a stored second monitor (none found, or the window lies off every screen) the
  // primary one serves.
  if (monitorCount <= 1 || second.width <= 0 || second.height <= 0) return false;
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  return origin.x >= ::GetSystemMetrics(SM_CXSCREEN);
}

}  // namespace

void CMainWindow::OnMinClick() { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); }

void CMainWindow::OnMaxClick() {
  m_restoredSize = false;
  if (OnSecondMonitor(m_hWnd, m_monitorCount, m_secondMonitor)) {
    ::SetWindowPos(m_hWnd, nullptr, m_secondMonitor.x, m_secondMonitor.y, m_secondMonitor.width,
                   m_secondMonitor.height, SWP_NOZORDER | SWP_NOACTIVATE);
    SetControlVisible(m_ui.btnMaxSys, false);
    SetControlVisible(m_ui.btnRestoreSys, true);
    SendMessage(WM_MOVE, 0, 0);
  } else {
    SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  }
  ::SendMessageW(VideoViewWindow(), WM_CLASS_RELAYOUT, 0, 0);
}

void CMainWindow::OnRestoreClick() {
  m_restoredSize = true;
  if (OnSecondMonitor(m_hWnd, m_monitorCount, m_secondMonitor)) {
    const int x = m_secondMonitor.x + (m_secondMonitor.width - kRestoredWidth) / 2;
    const int y = m_secondMonitor.y + (m_secondMonitor.height - kRestoredHeight) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, kRestoredWidth, kRestoredHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    SetControlVisible(m_ui.btnMaxSys, true);
    SetControlVisible(m_ui.btnRestoreSys, false);
    SendMessage(WM_MOVE, 0, 0);
  } else {
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  }
  ::SendMessageW(VideoViewWindow(), WM_CLASS_RELAYOUT, 0, 0);
}

void CMainWindow::OnCloseClick() {
  m_derviceManageDlg.ShowWindow(false, false);
  m_classTipDlg.ShowWindow(false, false);
  m_classInDlg.ShowWindow(false, false);
  m_classOverOrBeforeDlg.ShowWindow(false, false);
  m_pendingAction = 3;
  if (g_userManager.GetRole() == kTeacher && g_classState == 1) {
    m_classInDlg.ShowBlocking();
  } else {
    m_classOverOrBeforeDlg.SetTipText(L"确定要关闭直播教室吗？");
    m_classOverOrBeforeDlg.ShowBlocking();
  }
}

void CMainWindow::OnFaceClick() {
  if (m_emojiDlg.shown || !m_ui.btnFace) return;
  m_emojiDlg.shown = true;
  m_emojiRecentDlg.ShowWindow(false, false);
  const PopupRect picker = PopupGeometry::EmojiPicker(ControlScreenRect(m_hWnd, m_ui.btnFace));
  ::SetWindowPos(m_emojiDlg.GetHWND(), nullptr, picker.x, picker.y, picker.width, picker.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  m_emojiDlg.ShowWindow(true, true);
}

void CMainWindow::OnScreenSpyClick() {
  m_screenSpyDlg.reset();
  m_screenSpyDlg = std::make_unique<CScreenSpyDlg>();
  m_screenSpyDlg->Create(kScreenSpyTemplate, nullptr);
}

void CMainWindow::OnPushClassClick() { m_classNewClassPushDlg.ShowWindow(true, true); }
