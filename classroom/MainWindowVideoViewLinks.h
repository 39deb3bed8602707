// The video view's links to the classroom window: what CMainWindow holds today (its handle, the
// chat, the F2 speak button and count, the mixer's microphone flag, the browser host's full-screen
// buttons, the page). The camera, the normal-layout flag and the device, login-wait and
// forced-offline dialogs still answer through UnlinkedClassroom until they are built.
// Registered by InitWindow, cleared when the window goes. UI thread only.
#pragma once

#include "media/av/IVideoViewClassroom.h"

class CMainWindow;

class MainWindowVideoViewLinks : public IVideoViewClassroom {
 public:
  explicit MainWindowVideoViewLinks(CMainWindow& window) : window_(window) {}

  HWND MainWindowHandle() override;
  void AppendEnterClassFailedLine() override;
  bool IsNormalLayout() override;
  bool IsTextAllowed() override;
  void OpenOwnCamera() override;
  void CountF2Press() override;
  bool IsF2SpeakEnabled() override;
  void SetF2SpeakImage(const wchar_t* image) override;
  void HideLoginWait() override;
  void ShowForceOffline() override;
  bool IsMixerMicOn() override;
  CComboUI* DeviceCombo(const wchar_t* name) override;
  CPipe* DeviceLoopback() override;
  void ShowDeviceDialog() override;
  HWND FullScreenButtonWindow() override;
  bool IsEnlargeButtonVisible() override;
  void RunPageScript(const wchar_t* script) override;

 private:
  CMainWindow& window_;
};
