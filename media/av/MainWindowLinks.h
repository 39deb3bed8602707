// The video view's links to the classroom through g_mainWindow. Each link does nothing (and gives
// the neutral answer) while there is no classroom window; the parts whose windows are not built
// yet write their name to the log.
#pragma once

#include "media/av/IVideoViewClassroom.h"

class MainWindowLinks : public IVideoViewClassroom {
 public:
  static MainWindowLinks& Instance();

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
};
