/*
 * Holds the window handling that the popups share. Blocking works by disabling the window at the
 * top of the owner chain, so each ShowBlocking needs a matching Dismiss to make that window usable
 * again.
 */
#include "dialogs/ClassPopupWnd.h"

HWND ClassPopupWnd::CreatePopup(HWND owner) { return Create(owner, L"", WS_POPUP, 0); }

void ClassPopupWnd::ShowBlocking() {
  ::ShowWindow(m_hWnd, SW_SHOW);
  if (HWND main = MainWindow()) ::EnableWindow(main, FALSE);
}

// The owner is enabled before the popup is hidden: if it were still disabled at that moment,
// Windows could activate another program's window instead.
void ClassPopupWnd::Dismiss() {
  if (HWND main = MainWindow()) ::EnableWindow(main, TRUE);
  ::ShowWindow(m_hWnd, SW_HIDE);
}

CDuiString ClassPopupWnd::GetSkinFolder() { return CPaintManagerUI::GetInstancePath() + L"skin\\"; }

LRESULT ClassPopupWnd::ResponseDefaultKeyEvent(WPARAM wParam) {
  return wParam == static_cast<WPARAM>(VK_ESCAPE) ? 1 : 0;
}

LRESULT ClassPopupWnd::NoCloseHandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CLOSE) return 0;
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

// HWND_TOP raises the classroom window and HWND_NOTOPMOST makes sure it does not stay topmost; the
// click itself still goes on to the base.
LRESULT ClassPopupWnd::NoCloseRaiseHandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CLOSE) return 0;
  if (uMsg == WM_LBUTTONDOWN) {
    if (HWND main = MainWindow()) {
      ::SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      ::SetWindowPos(main, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
  }
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

// GetAncestor returns the window itself when it has no owner, and that case is reported as null so
// that a popup never disables itself.
HWND ClassPopupWnd::MainWindow() const {
  if (!m_hWnd) return nullptr;
  HWND top = ::GetAncestor(m_hWnd, GA_ROOTOWNER);
  if (top != m_hWnd) return top;
  return nullptr;
}
