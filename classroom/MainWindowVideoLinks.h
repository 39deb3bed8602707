// The classroom window as the video view reaches it (IVideoViewClassroom): its handle and flags,
// the login-wait and forced-offline notices, the mixer's switch, the device dialog's combos and
// loopback, the browser host's full-screen button and the page browser. Main thread.
#pragma once

#include "media/av/IVideoViewClassroom.h"

class CMainWindow;

class MainWindowVideoLinks : public IVideoViewClassroom {
 public:
  explicit MainWindowVideoLinks(CMainWindow& window) : window_(window) {}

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
