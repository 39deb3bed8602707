#include "dialogs/CMixerDlg.h"

#include "app/Globals.h"
#include "app/Log.h"
#include "classroom/CMainWindow.h"
#include "classroom/WindowMessages.h"
#include "dialogs/ButtonImages.h"
#include "dialogs/FindControls.h"
#include "media/im/UserManager.h"

namespace {

constexpr int kTeacher = 1;
constexpr int kInClass = 1;
constexpr int kSliderMax = 100;

void SetSlider(CSliderUI* slider, bool mouse, int value) {
  if (!slider) return;
  slider->SetMouseEnabled(mouse);
  slider->SetValue(value);
}

// In class the teacher in speak mode 1 has the room microphone follow the switch.
bool RoomMicFollowsSwitch() { return g_classState == kInClass && g_speakMode == 1 && g_userManager.GetRole() == kTeacher; }

}  // namespace

CDuiString CMixerDlg::GetSkinFile() { return g_userManager.GetRole() == kTeacher ? L"Mixer.xml" : L"MixerStudent.xml"; }

CVideoViewDlg* CMixerDlg::VideoView() const {
  CMainWindow* main = g_mainWindow.load();
  return main ? &main->VideoView() : nullptr;
}

void CMixerDlg::InitWindow() {
  m_micEnabled = false;
  m_pBtnCheckDevice = FindButton(m_PaintManager, L"btnCheckDevice");
  m_pBtnHelp = FindButton(m_PaintManager, L"btnHelp");
  m_pBtnDenoising = FindButton(m_PaintManager, L"btnDenoising");
  m_pBtnBigMic = FindButton(m_PaintManager, L"btnBigMic");
  m_pBtnVoice = FindButton(m_PaintManager, L"btnVoice");
  m_pBtnMic = FindButton(m_PaintManager, L"btnMic");
  m_pVoiceControlor = FindSlider(m_PaintManager, L"voiceControlor");
  m_pMicControlor = FindSlider(m_PaintManager, L"micControlor");
  if (m_pVoiceControlor) {
    m_pVoiceControlor->OnNotify += [this](void* param) { return OnSliderNotify(static_cast<TNotifyUI*>(param), false); };
    m_pVoiceControlor->SetValue(80);
  }
  if (m_pMicControlor) {
    m_pMicControlor->OnNotify += [this](void* param) { return OnSliderNotify(static_cast<TNotifyUI*>(param), true); };
    m_pMicControlor->SetValue(0);
    // The skin's range stays: a maximum of 0 would leave the slider nothing to give after the switch.
    m_pMicControlor->SetMaxValue(kSliderMax);
  }
  m_micVolume = 30;
  m_speakerVolume = 60;
}

LRESULT CMixerDlg::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) ::ShowWindow(m_hWnd, SW_HIDE);
      break;
    case WM_CLOSE:
      return 0;
    case WM_CLASS_MIXER_MIC_ON:
      if (!m_micEnabled) SwitchMicOn();
      break;
    case WM_CLASS_MIXER_MIC_OFF:
      if (m_micEnabled) SwitchMicOff();
      break;
    default:
      break;
  }
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

bool CMixerDlg::OnSliderNotify(TNotifyUI* msg, bool microphone) {
  if (!msg || msg->sType != L"valuechanged") return true;
  auto* slider = static_cast<CSliderUI*>(msg->pSender->GetInterface(L"Slider"));
  CVideoViewDlg* view = VideoView();
  if (!slider || !view) return true;
  // Only the volume: the colours of the client's windows stay as they are.
  const int value = slider->GetValue();
  if (microphone) {
    m_micVolume = value;
    view->m_sdkWrapper.SetMicVolume(value);
  } else {
    m_speakerVolume = value;
    view->m_sdkWrapper.SetPlayerVolume(value);
  }
  return true;
}

void CMixerDlg::Notify(TNotifyUI& msg) {
  if (msg.sType != L"click") return;
  if (msg.pSender == m_pBtnCheckDevice) OnCheckDevice();
  else if (msg.pSender == m_pBtnHelp) OnHelp();
  else if (msg.pSender == m_pBtnDenoising) ToggleCheck(m_pBtnDenoising, m_denoisingOn);
  else if (msg.pSender == m_pBtnBigMic) ToggleCheck(m_pBtnBigMic, m_bigMicOn);
  else if (msg.pSender == m_pBtnVoice) OnVoiceClick();
  else if (msg.pSender == m_pBtnMic) OnMicClick();
}

void CMixerDlg::OnCheckDevice() {
  CMainWindow* main = g_mainWindow.load();
  if (!main) return;
  main->VideoView().OpenDeviceCheck();
  ::ShowWindow(m_hWnd, SW_HIDE);
  ::ShowWindow(main->m_derviceManageDlg.GetHWND(), SW_SHOW);
  ::EnableWindow(main->GetHWND(), FALSE);
}

void CMixerDlg::OnHelp() {
  CMainWindow* main = g_mainWindow.load();
  if (!main) return;
  const HWND device = main->m_derviceManageDlg.GetHWND();
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  POINT origin{0, 0};
  ::ClientToScreen(m_hWnd, &origin);
  RECT deviceRect{};
  ::GetWindowRect(device, &deviceRect);
  const int x = origin.x + (client.right - (deviceRect.right - deviceRect.left)) / 2;
  const int y = origin.y + (client.bottom - (deviceRect.bottom - deviceRect.top)) / 2;
  ::SetWindowPos(device, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ::ShowWindow(device, SW_SHOW);
  ::EnableWindow(main->GetHWND(), FALSE);
}

void CMixerDlg::ToggleCheck(CButtonUI* button, bool& on) {
  on = !on;
  const wchar_t* face = on ? L"js_130.png" : L"js_125.png";
  const wchar_t* pushed = on ? L"js_125.png" : L"js_130.png";
  SetButtonImages(button, face, nullptr, pushed);
  if (button) button->SetHotForeImage(face);
}

void CMixerDlg::OnVoiceClick() {
  CVideoViewDlg* view = VideoView();
  if (!view) return;
  if (view->m_speakerOn) {
    const int result = view->m_sdkWrapper.CloseSpeaker();
    if (!SpeakerSwitchTook(result)) {
      WriteLog((L"CMixerDlg: the speaker did not close, code " + std::to_wstring(result)).c_str(), 1);
      return;
    }
    view->m_speakerOn = false;
    SetSlider(m_pVoiceControlor, false, 0);
    SetButtonImages(m_pBtnVoice, L"voicedisable.png", L"voicedisable1.png", L"voicedisable1.png");
  } else {
    const int result = view->m_sdkWrapper.OpenSpeaker();
    if (!SpeakerSwitchTook(result)) {
      WriteLog((L"CMixerDlg: the speaker did not open, code " + std::to_wstring(result)).c_str(), 1);
      return;
    }
    view->m_speakerOn = true;
    SetSlider(m_pVoiceControlor, true, m_speakerVolume);
    SetButtonImages(m_pBtnVoice, L"voice.png", L"voice1.png", L"voice1.png");
  }
}

void CMixerDlg::OnMicClick() {
  if (g_classState != kInClass) return;
  if (m_micEnabled) SwitchMicOff();
  else SwitchMicOn();
}

void CMixerDlg::SetMicButtonLook(bool on) {
  if (on) SetButtonImages(m_pBtnMic, L"mic.png", L"mic1.png", L"mic1.png");
  else SetButtonImages(m_pBtnMic, L"micdisable.png", L"micdisable1.png", L"micdisable1.png");
}

void CMixerDlg::ShowClassBeginMicLook() {
  if (m_pMicControlor) {
    m_pMicControlor->SetMouseEnabled(true);
    m_pMicControlor->SetMaxValue(kSliderMax);
    m_pMicControlor->SetValue(m_micVolume);
  }
  SetMicButtonLook(true);
  m_micEnabled = true;
}

void CMixerDlg::SwitchMicOn() {
  m_micEnabled = true;
  SetMicButtonLook(true);
  SetSlider(m_pMicControlor, true, m_micVolume);
  CVideoViewDlg* view = VideoView();
  if (!view) return;
  view->m_sdkWrapper.SetMicVolume(m_micVolume);
  if (!view->m_micOn && RoomMicFollowsSwitch())
    ::SendMessageW(view->GetHWND(), WM_CLASS_AV_OPEN_MIC, 0, 0);
}

void CMixerDlg::SwitchMicOff() {
  m_micEnabled = false;
  SetMicButtonLook(false);
  SetSlider(m_pMicControlor, false, 0);
  CVideoViewDlg* view = VideoView();
  if (!view) return;
  // Off is silence, from the switch and from the message alike.
  view->m_sdkWrapper.SetMicVolume(0);
  if (view->m_micOn && RoomMicFollowsSwitch())
    ::SendMessageW(view->GetHWND(), WM_CLASS_AV_CLOSE_MIC, 0, 0);
}
