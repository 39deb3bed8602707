#include "classroom/MainWindowVideoViewLinks.h"

#include "app/text/TextConversions.h"
#include "classroom/CMainWindow.h"
#include "media/av/UnlinkedClassroom.h"
#include "platform/cef/CefFrame.h"
#include "shell/browser/BrowserGlobals.h"

namespace {

IVideoViewClassroom& NotYet() { return UnlinkedClassroom::Instance(); }

}  // namespace

HWND MainWindowVideoViewLinks::MainWindowHandle() { return window_.GetHWND(); }

void MainWindowVideoViewLinks::AppendEnterClassFailedLine() { window_.AppendEnterClassFailedLine(); }

bool MainWindowVideoViewLinks::IsNormalLayout() { return NotYet().IsNormalLayout(); }

bool MainWindowVideoViewLinks::IsTextAllowed() { return window_.m_textAllowed; }

void MainWindowVideoViewLinks::OpenOwnCamera() { NotYet().OpenOwnCamera(); }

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

void MainWindowVideoViewLinks::HideLoginWait() { NotYet().HideLoginWait(); }

void MainWindowVideoViewLinks::ShowForceOffline() { NotYet().ShowForceOffline(); }

bool MainWindowVideoViewLinks::IsMixerMicOn() { return window_.m_mixerDlg.m_micEnabled; }

CComboUI* MainWindowVideoViewLinks::DeviceCombo(const wchar_t* name) { return NotYet().DeviceCombo(name); }

CPipe* MainWindowVideoViewLinks::DeviceLoopback() { return NotYet().DeviceLoopback(); }

void MainWindowVideoViewLinks::ShowDeviceDialog() { NotYet().ShowDeviceDialog(); }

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
