#include "shell/browser/CCefChildWndbtnDlg.h"

#include "classroom/WindowMessages.h"
#include "platform/dui/CButtonUI.h"
#include "shell/browser/ClassroomWindowLink.h"

void CCefChildWndbtnDlg::InitWindow() {
  m_maxButton = m_PaintManager.FindControl(L"btnCefMaxSize");
  m_minButton = m_PaintManager.FindControl(L"btnCefMinSize");
  m_PaintManager.SetTransparent(200);
}

CCefChildWndbtnDlg::SavedRect CCefChildWndbtnDlg::ClientRectOnScreen(HWND window) {
  RECT client{};
  POINT origin{0, 0};
  if (window) {
    ::GetClientRect(window, &client);
    ::ClientToScreen(window, &origin);
  }
  return SavedRect{origin.x, origin.y, client.right - client.left, client.bottom - client.top};
}

void CCefChildWndbtnDlg::EnterFullScreen() {
  const HWND classroom = classroom_link::WindowHandle();
  m_savedClassroom = ClientRectOnScreen(classroom);
  m_savedHost = ClientRectOnScreen(m_host);
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN), screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  const classroom_link::MonitorInfo monitors = classroom_link::Monitors();
  if (monitors.count == 1 || m_savedClassroom.left < screenWidth)
    ::SetWindowPos(m_host, nullptr, 0, 0, screenWidth, screenHeight, SWP_NOZORDER);
  else
    ::SetWindowPos(m_host, nullptr, monitors.left, 0, monitors.width, monitors.height, SWP_NOZORDER);
  m_fullScreen = true;
  if (m_minButton) m_minButton->SetVisible(true);
  if (m_maxButton) m_maxButton->SetVisible(false);
  if (m_videoView) ::SendMessageW(m_videoView, WM_CLASS_RELAYOUT, 0, 0);
}

void CCefChildWndbtnDlg::LeaveFullScreen() {
  ::SetWindowPos(m_host, nullptr, m_savedHost.left, m_savedHost.top, m_savedHost.width, m_savedHost.height,
                 SWP_NOZORDER);
  if (const HWND classroom = classroom_link::WindowHandle())
    ::SetWindowPos(classroom, nullptr, m_savedClassroom.left, m_savedClassroom.top, m_savedClassroom.width,
                   m_savedClassroom.height, SWP_NOZORDER);
  m_fullScreen = false;
  if (m_minButton) m_minButton->SetVisible(false);
  if (m_maxButton) m_maxButton->SetVisible(true);
  if (m_videoView) ::SendMessageW(m_videoView, WM_CLASS_RELAYOUT, 0, 0);
}

void CCefChildWndbtnDlg::Notify(TNotifyUI& msg) {
  if (msg.sType != L"click") return;
  if (msg.pSender && msg.pSender == m_maxButton) EnterFullScreen();
  else if (msg.pSender && msg.pSender == m_minButton) LeaveFullScreen();
}

LRESULT CCefChildWndbtnDlg::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_MOVE:
      if (auto* button = dynamic_cast<CButtonUI*>(m_minButton)) button->SetNormalImage(L"sxqp.png");
      if (auto* button = dynamic_cast<CButtonUI*>(m_maxButton)) button->SetNormalImage(L"fdqp.png");
      break;
    case WM_CLOSE:
      return 0;
    case WM_CLASS_VIDEO_ENLARGE:
      EnterFullScreen();
      return 0;
    case WM_CLASS_VIDEO_SHRINK:
      LeaveFullScreen();
      return 0;
    default:
      break;
  }
  return ClassPopupWnd::HandleMessage(uMsg, wParam, lParam);
}
