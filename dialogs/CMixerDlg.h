// The mixer popup above the mixer button: the speaker switch and volume, for the teacher also the
// microphone switch and volume, "增强麦克风", "去杂音" and "检查设备". Changes go straight to the AV
// wrapper of the video view; the teacher's microphone switch also opens or closes the microphone
// in the room (in speak mode 1). It hides when it loses the activation and never closes.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class CVideoViewDlg;

class CMixerDlg : public ClassPopupWnd {
 public:
  // The microphone switch is on: the speak-mode buttons and the F2 key act only while it is set.
  bool m_micEnabled = false;

  int MicVolume() const { return m_micVolume; }
  int SpeakerVolume() const { return m_speakerVolume; }

  // The class begin: the microphone switch and slider on, the slider at the stored volume.
  void ShowClassBeginMicLook();
  // The microphone button's pictures alone.
  void SetMicButtonLook(bool on);

  // A switch result of the AV wrapper that leaves the speaker as asked: done (0), or no context
  // yet (1: the room entry opens the speaker by the stored wish).
  static bool SpeakerSwitchTook(int result) { return result == 0 || result == 1; }

 protected:
  LPCTSTR GetWindowClassName() const override { return L"MIXTER_WINDOW"; }
  CDuiString GetSkinFile() override;
  void InitWindow() override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void Notify(TNotifyUI& msg) override;

 private:
  bool OnSliderNotify(TNotifyUI* msg, bool microphone);
  void OnCheckDevice();
  void OnHelp();
  void ToggleCheck(CButtonUI* button, bool& on);
  void OnVoiceClick();
  void OnMicClick();
  // The switch on or off with its slider and volume; in class the room microphone follows for the
  // teacher in speak mode 1.
  void SwitchMicOn();
  void SwitchMicOff();
  CVideoViewDlg* VideoView() const;

  CButtonUI* m_pBtnCheckDevice = nullptr;
  CButtonUI* m_pBtnHelp = nullptr;
  CButtonUI* m_pBtnDenoising = nullptr;
  CButtonUI* m_pBtnBigMic = nullptr;
  CButtonUI* m_pBtnVoice = nullptr;
  CButtonUI* m_pBtnMic = nullptr;
  CSliderUI* m_pVoiceControlor = nullptr;
  CSliderUI* m_pMicControlor = nullptr;
  bool m_bigMicOn = false;
  bool m_denoisingOn = true;
  int m_micVolume = 30;
  int m_speakerVolume = 60;
};
