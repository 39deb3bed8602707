// The video view's links while no classroom window has registered its own (and in tests that set
// none): each link writes its name to the log once and gives the neutral answer.
#pragma once

#include "media/av/IVideoViewClassroom.h"

class UnlinkedClassroom : public IVideoViewClassroom {
 public:
  static UnlinkedClassroom& Instance();

  HWND MainWindowHandle() override;
  void AppendEnterClassFailedLine() override;
  bool IsNormalLayout() override;
  bool IsTextAllowed() override;
  void OpenOwnCamera() override;
  void OnOwnCameraFailed(int result) override;
  void OnScreenShareFailed(int result) override;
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
