// The device check: camera (teacher only), microphone and speaker, with the microphone loopback
// (CPipe: the own voice played back) and eleven level bars. A choice takes effect at once through
// the AV wrapper and is remembered in config\derviceconfig.ini (index and device id).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "dialogs/ClassPopupWnd.h"
#include "media/av/Pipe.h"

// The block of the registered "User" message: lParam points to one of these.
struct DeviceSampleBlock {
  const std::int16_t* data = nullptr;
  std::size_t bytes = 0;
};

class CDerviceManageDlg : public ClassPopupWnd {
 public:
  static constexpr int kLevelBars = 11;
  static constexpr UINT_PTR kLevelTimer = 1;  // 100 ms

  // Bar i (0 = "voice1") is lit for a level 0..110 when i <= level / 10.
  static bool IsBarLit(int bar, int level) { return bar <= level / 10; }

  CPipe& Loopback() { return m_pipe; }
  // "combocamrea", "combomic", "comboplayer"; null when the skin has none (the student's camera).
  CComboUI* Combo(const wchar_t* name);

  // The microphone and speaker last chosen here, for the recording; empty while none was chosen.
  std::wstring ChosenMicName() const { return m_chosenMicName; }
  std::wstring ChosenPlayerName() const { return m_chosenPlayerName; }

  // The bars as they show now, 0 = "voice1" (tests read them).
  bool BarShowsLit(int bar) const;

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CDERVICEMANAGE_WINDOW"; }
  CDuiString GetSkinFile() override;
  void InitWindow() override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  void Notify(TNotifyUI& msg) override;

 private:
  void ShowLevel(int level);
  void OnSampleBlock(const DeviceSampleBlock* block);
  void OnItemSelect(CControlUI* sender);
  void ChangeCamera();
  // The microphone or speaker combo's choice; the loopback restarts on it.
  void ChangeSoundDevice(bool microphone);
  void Close(bool reopenMic);
  void StopLoopback();

  CPipe m_pipe;
  CButtonUI* m_pBtnOK = nullptr;
  CButtonUI* m_pBtnCancle = nullptr;
  CButtonUI* m_pBtnClose = nullptr;
  CComboUI* m_pComboCamera = nullptr;
  CComboUI* m_pComboMic = nullptr;
  CComboUI* m_pComboPlayer = nullptr;
  CControlUI* m_pVoice[kLevelBars] = {};
  int m_shownLevel = -1;
  std::wstring m_chosenMicName;
  std::wstring m_chosenPlayerName;
};
