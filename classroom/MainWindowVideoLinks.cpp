#include "classroom/MainWindowVideoLinks.h"

#include "classroom/CMainWindow.h"
#include "dialogs/ButtonImages.h"
#include "platform/cef/CefFrame.h"
#include "platform/win32/Utf8.h"
#include "shell/browser/BrowserGlobals.h"

HWND MainWindowVideoLinks::MainWindowHandle() { return window_.GetHWND(); }

void MainWindowVideoLinks::AppendEnterClassFailedLine() { window_.AppendEnterClassFailedLine(); }

bool MainWindowVideoLinks::IsNormalLayout() { return window_.m_normalLayout; }

bool MainWindowVideoLinks::IsTextAllowed() { return window_.m_textAllowed; }

void MainWindowVideoLinks::OpenOwnCamera() { window_.OpenOwnCamera(); }

void MainWindowVideoLinks::CountF2Press() { ++window_.m_f2PressCount; }

bool MainWindowVideoLinks::IsF2SpeakEnabled() {
  CButtonUI* button = window_.Ui().btnF2Speak;
  return button && button->IsEnabled();
}

void MainWindowVideoLinks::SetF2SpeakImage(const wchar_t* image) {
  SetButtonImages(window_.Ui().btnF2Speak, image, image, nullptr);
}

void MainWindowVideoLinks::HideLoginWait() { window_.m_classLoginWaitDlg.ShowWindow(false, false); }

void MainWindowVideoLinks::ShowForceOffline() { window_.m_classOffForceline.ShowBlocking(); }

bool MainWindowVideoLinks::IsMixerMicOn() { return window_.m_mixerDlg.m_micEnabled; }

CComboUI* MainWindowVideoLinks::DeviceCombo(const wchar_t* name) { return window_.m_derviceManageDlg.Combo(name); }

CPipe* MainWindowVideoLinks::DeviceLoopback() { return &window_.m_derviceManageDlg.Loopback(); }

void MainWindowVideoLinks::ShowDeviceDialog() { ::ShowWindow(window_.m_derviceManageDlg.GetHWND(), SW_SHOW); }

HWND MainWindowVideoLinks::FullScreenButtonWindow() { return window_.m_cefChild.m_fullScreenButtons.GetHWND(); }

bool MainWindowVideoLinks::IsEnlargeButtonVisible() { return !window_.m_cefChild.m_fullScreenButtons.IsFullScreen(); }

void MainWindowVideoLinks::RunPageScript(const wchar_t* script) {
  if (CefRefPtr<CefBrowser> browser = g_browser.get())
    browser->GetMainFrame()->ExecuteJavaScript(Utf8::FromWide(script ? script : L""), "", 0);
}
