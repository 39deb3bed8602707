#include "shell/browser/CCefChildbtnDlg.h"

#include "classroom/WindowMessages.h"

void CCefChildbtnDlg::InitWindow() {
  m_maxButton = m_PaintManager.FindControl(L"btnCefMaxSize");
  m_minButton = m_PaintManager.FindControl(L"btnCefMinSize");
}

void CCefChildbtnDlg::Notify(TNotifyUI& msg) {
  if (msg.sType != L"click" || !m_maxButton || !m_minButton) return;
  if (msg.pSender == m_maxButton) {  // the video large
    m_minButton->SetVisible(true);
    m_maxButton->SetVisible(false);
    ::SetWindowPos(m_hWnd, nullptr, 5, 5, 22, 22, SWP_NOZORDER | SWP_NOACTIVATE);
    m_smallVideo = false;
  } else if (msg.pSender == m_minButton) {  // the video small
    m_minButton->SetVisible(false);
    m_maxButton->SetVisible(true);
    m_smallVideo = true;
  } else {
    return;
  }
  if (m_host) ::SendMessageW(m_host, WM_MOVE, 0, 0);
  if (m_videoView) ::SendMessageW(m_videoView, WM_CLASS_RELAYOUT, 0, 0);
}

LRESULT CCefChildbtnDlg::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return NoCloseHandleMessage(uMsg, wParam, lParam);
}
