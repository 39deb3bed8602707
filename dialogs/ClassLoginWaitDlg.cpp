#include "dialogs/ClassLoginWaitDlg.h"

#include <string>

#include "app/Globals.h"
#include "classroom/CMainWindow.h"
#include "classroom/WindowMessages.h"
#include "platform/win32/synchapi.h"

namespace {

// One spinner for the process: a later showing goes on from where the last one stopped.
int g_spinnerCounter = 0;

// The login has finished when the classroom window's return button is enabled again.
bool LoginFinished() {
  CMainWindow* main = g_mainWindow.load();
  return main && main->Ui().btnReturnMain && main->Ui().btnReturnMain->IsEnabled();
}

}  // namespace

void ClassLoginWaitDlg::InitWindow() {
  m_pWaitText = m_PaintManager.FindControl(L"waittext");
  m_pIconText = m_PaintManager.FindControl(L"icontext");
  m_PaintManager.SetTransparent(100);
}

LRESULT ClassLoginWaitDlg::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_CLOSE:
      return 0;
    case WM_ACTIVATE:
      if (LoginFinished()) ::ShowWindow(m_hWnd, SW_HIDE);
      break;
    case WM_MOVE:
      if (LoginFinished() && g_uiState == 2) ::ShowWindow(m_hWnd, SW_HIDE);
      break;
    default:
      break;
  }
  if (uMsg == WM_LBUTTONDOWN) return NoCloseRaiseHandleMessage(uMsg, wParam, lParam);
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

LRESULT ClassLoginWaitDlg::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM, BOOL& bHandled) {
  if (uMsg == WM_CLASS_LOGIN_WAIT) {
    OnLoginWait(wParam);
    bHandled = TRUE;
  } else if (uMsg == WM_TIMER && wParam == kSpinnerTimer) {
    TurnSpinner();
    bHandled = TRUE;
  }
  return 0;
}

void ClassLoginWaitDlg::OnLoginWait(WPARAM wParam) {
  if (wParam == 0) {
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::SetTimer(m_hWnd, kSpinnerTimer, 50, nullptr);
  } else if (wParam == 1) {
    OutputDebugStringW(L"LogWaitDlg Hide");
    ::ShowWindow(m_hWnd, SW_HIDE);
    if (CMainWindow* main = g_mainWindow.load(); main && main->Ui().btnBanRaiseHand) main->Ui().btnBanRaiseHand->SetFocus();
    ::KillTimer(m_hWnd, kSpinnerTimer);
  }
}

void ClassLoginWaitDlg::TurnSpinner() {
  g_spinnerCounter = NextSpinnerPicture(g_spinnerCounter);
  if (m_pIconText) m_pIconText->SetBkImage((L"statu" + std::to_wstring(g_spinnerCounter) + L".png").c_str());
}
