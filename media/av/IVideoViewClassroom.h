// What the video view uses of the windows around it: the classroom window (CMainWindow), its
// dialogs (device manager, mixer, login wait, forced offline), the browser host's full-screen
// buttons and the page browser. The classroom window implements it and registers itself with
// SetVideoViewClassroom; tests give a view a recording stand-in. UI thread only.
#pragma once

#include "platform/win32/wintypes.h"

class CComboUI;
class CPipe;

class IVideoViewClassroom {
 public:
  virtual ~IVideoViewClassroom() = default;

  // ---- The classroom window ----
  // Null when there is none.
  virtual HWND MainWindowHandle() = 0;
  // CMainWindow::AppendEnterClassFailedLine: the chat line "进入教室失败，请退出教室重进！".
  virtual void AppendEnterClassFailedLine() = 0;
  // The video area's normal-layout flag: while set the video view does not lay out its views.
  virtual bool IsNormalLayout() = 0;
  // The students' chat-allowed flag (m_textAllowed).
  virtual bool IsTextAllowed() = 0;
  // CMainWindow::OpenOwnCamera.
  virtual void OpenOwnCamera() = 0;
  // The room refused the own camera or the screen video after all (the device's notice reported
  // the result): the classroom takes back what it showed for them.
  virtual void OnOwnCameraFailed(int result) = 0;
  virtual void OnScreenShareFailed(int result) = 0;
  // F2 push-to-talk: m_f2PressCount + 1; btnF2Speak enabled; its normal and hot image.
  virtual void CountF2Press() = 0;
  virtual bool IsF2SpeakEnabled() = 0;
  virtual void SetF2SpeakImage(const wchar_t* image) = 0;

  // ---- Dialogs ----
  virtual void HideLoginWait() = 0;          // ClassLoginWaitDlg
  virtual void ShowForceOffline() = 0;       // ClassoffForceline
  virtual bool IsMixerMicOn() = 0;           // CMixerDlg's microphone-on flag
  // CDerviceManageDlg: its combo "combocamrea", "combomic" or "comboplayer" (null when none),
  // its microphone loopback, and showing it.
  virtual CComboUI* DeviceCombo(const wchar_t* name) = 0;
  virtual CPipe* DeviceLoopback() = 0;
  virtual void ShowDeviceDialog() = 0;

  // ---- Browser host ----
  // CCefChildWndbtnDlg: its window, and whether its enlarge button is visible.
  virtual HWND FullScreenButtonWindow() = 0;
  virtual bool IsEnlargeButtonVisible() = 0;
  // Runs a script in the main frame of the page browser (g_browser).
  virtual void RunPageScript(const wchar_t* script) = 0;
};

// The classroom window registers its links once it exists and clears them (null) before it goes.
// Until then every link writes its name to the log once and gives the neutral answer.
void SetVideoViewClassroom(IVideoViewClassroom* links);
IVideoViewClassroom& GetVideoViewClassroom();
