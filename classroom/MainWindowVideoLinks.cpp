// The classroom window as the video view sees it (IVideoViewClassroom): the window's flags and
// buttons, its dialogs and the browser host's full-screen button. Window thread.
#include "app/Log.h"
#include "app/text/TextConversions.h"
#include "classroom/CMainWindow.h"
#include "platform/cef/CefFrame.h"
#include "platform/dui/CComboUI.h"
#include "platform/win32/Utf8.h"
#include "shell/browser/BrowserGlobals.h"

HWND CMainWindow::MainWindowHandle() { return m_hWnd; }
bool CMainWindow::IsNormalLayout() { return m_normalLayout; }
bool CMainWindow::IsTextAllowed() { return m_textAllowed; }
void CMainWindow::OpenOwnCamera() { OpenOwnCameraDevice(); }
void CMainWindow::CountF2Press() { ++m_f2PressCount; }
bool CMainWindow::IsF2SpeakEnabled() { return m_ui.btnF2Speak && m_ui.btnF2Speak->IsEnabled(); }

void CMainWindow::SetF2SpeakImage(const wchar_t* image) {
  if (!m_ui.btnF2Speak || !image) return;
  m_ui.btnF2Speak->SetNormalImage(image);
  m_ui.btnF2Speak->SetHotImage(image);
}

void CMainWindow::HideLoginWait() { m_classLoginWaitDlg.ShowWindow(false, false); }
void CMainWindow::ShowForceOffline() { m_classOffForceline.ShowBlocking(); }
bool CMainWindow::IsMixerMicOn() { return m_mixerDlg.m_micEnabled; }

CComboUI* CMainWindow::DeviceCombo(const wchar_t* name) { return m_derviceManageDlg.Combo(name); }
CPipe* CMainWindow::DeviceLoopback() { return &m_derviceManageDlg.Loopback(); }
void CMainWindow::ShowDeviceDialog() { ::ShowWindow(m_derviceManageDlg.GetHWND(), SW_SHOW); }

HWND CMainWindow::FullScreenButtonWindow() { return m_cefChild.m_fullScreenButtons.GetHWND(); }

bool CMainWindow::IsEnlargeButtonVisible() {
  return m_cefChild.m_fullScreenButtons.GetHWND() && !m_cefChild.m_fullScreenButtons.IsFullScreen();
}

void CMainWindow::RunPageScript(const wchar_t* script) {
  if (script) RunJavaScript(Utf8::FromWide(script));
}
