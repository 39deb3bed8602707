#include "classroom/MainWindowVideoViewLinks.h"

#include "app/text/TextConversions.h"
#include "classroom/CMainWindow.h"
#include "platform/cef/CefFrame.h"
#include "shell/browser/BrowserGlobals.h"

HWND MainWindowVideoViewLinks::MainWindowHandle() { return window_.GetHWND(); }

void MainWindowVideoViewLinks::AppendEnterClassFailedLine() { window_.AppendEnterClassFailedLine(); }

bool MainWindowVideoViewLinks::IsNormalLayout() { return window_.m_normalLayout; }

bool MainWindowVideoViewLinks::IsTextAllowed() { return window_.m_textAllowed; }

void MainWindowVideoViewLinks::OpenOwnCamera() { window_.OpenOwnCamera(); }

void MainWindowVideoViewLinks::CountF2Press() { ++window_.m_f2PressCount; }

bool MainWindowVideoViewLinks::IsF2SpeakEnabled() {
  CButtonUI* button = window_.Ui().btnF2Speak;
  return button && button->IsEnabled();
}

void MainWindowVideoViewLinks::SetF2SpeakImage(const wchar_t* image) {
  if (CButtonUI* button = window_.Ui().btnF2Speak) {
    button->SetNormalImage(image);
    button->SetHotImage(image);
  }
}

void MainWindowVideoViewLinks::HideLoginWait() { window_.m_classLoginWaitDlg.ShowWindow(false, false); }

void MainWindowVideoViewLinks::ShowForceOffline() { window_.m_classOffForceline.ShowBlocking(); }

bool MainWindowVideoViewLinks::IsMixerMicOn() { return window_.m_mixerDlg.m_micEnabled; }

CComboUI* MainWindowVideoViewLinks::DeviceCombo(const wchar_t* name) { return window_.m_derviceManageDlg.Combo(name); }

CPipe* MainWindowVideoViewLinks::DeviceLoopback() { return &window_.m_derviceManageDlg.Loopback(); }

void MainWindowVideoViewLinks::ShowDeviceDialog() { ::ShowWindow(window_.m_derviceManageDlg.GetHWND(), SW_SHOW); }

HWND MainWindowVideoViewLinks::FullScreenButtonWindow() {
  return window_.BrowserChild().m_fullScreenButtons.GetHWND();
}

bool MainWindowVideoViewLinks::IsEnlargeButtonVisible() {
  return !window_.BrowserChild().m_fullScreenButtons.IsFullScreen();
}

void MainWindowVideoViewLinks::RunPageScript(const wchar_t* script) {
  if (CefRefPtr<CefBrowser> browser = g_browser.get())
    browser->GetMainFrame()->ExecuteJavaScript(NarrowString(script), "", 0);
}
