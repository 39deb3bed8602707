#include "dialogs/CDerviceManageDlg.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Log.h"
#include "classroom/CMainWindow.h"
#include "classroom/WindowMessages.h"
#include "dialogs/FindControls.h"
#include "media/av/DeviceComboList.h"
#include "media/av/SoundIn.h"
#include "media/im/UserManager.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/profileapi.h"
#include "platform/win32/synchapi.h"

namespace {

constexpr int kTeacher = 1;
constexpr int kInClass = 1;
constexpr wchar_t kLit[] = L"js_146.png";
constexpr wchar_t kDark[] = L"js_149.png";

// The choice of a combo over its device list: the index, or -1 for none (or one the list lacks).
int Choice(CComboUI* combo, const std::vector<AvDeviceEntry>& devices) {
  if (!combo || devices.empty()) return -1;
  const int index = combo->GetCurSel();
  return index >= 0 && index < static_cast<int>(devices.size()) ? index : -1;
}

// The index, and the id beside it: the id finds the device again when the list's order changes.
void StoreChoice(const wchar_t* indexKey, const wchar_t* idKey, int index, const std::string& id) {
  const std::wstring file = DeviceComboList::DeviceConfigFile();
  const bool stored = WritePrivateProfileStringW(L"Config", indexKey, std::to_wstring(index).c_str(), file.c_str()) &&
                      WritePrivateProfileStringW(L"Config", idKey, Utf8::ToWide(id).c_str(), file.c_str());
  if (!stored) WriteLog((L"CDerviceManageDlg: the device choice could not be stored in " + file).c_str(), 1);
}

}  // namespace

CDuiString CDerviceManageDlg::GetSkinFile() {
  return g_userManager.GetRole() == kTeacher ? L"DerviceManager.xml" : L"DerviceManager-s.xml";
}

CComboUI* CDerviceManageDlg::Combo(const wchar_t* name) {
  const std::wstring wanted(name ? name : L"");
  if (wanted == L"combocamrea") return m_pComboCamera;
  if (wanted == L"combomic") return m_pComboMic;
  if (wanted == L"comboplayer") return m_pComboPlayer;
  return nullptr;
}

void CDerviceManageDlg::InitWindow() {
  m_pBtnOK = FindButton(m_PaintManager, L"btnOK");
  m_pBtnCancle = FindButton(m_PaintManager, L"btnCancle");
  m_pBtnClose = FindButton(m_PaintManager, L"btnClose");
  m_pComboCamera = FindCombo(m_PaintManager, L"combocamrea");
  m_pComboMic = FindCombo(m_PaintManager, L"combomic");
  m_pComboPlayer = FindCombo(m_PaintManager, L"comboplayer");
  for (int i = 0; i < kLevelBars; ++i)
    m_pVoice[i] = m_PaintManager.FindControl((L"voice" + std::to_wstring(i + 1)).c_str());
  // The loopback plays and records the devices chosen in the combos.
  m_pipe.GetSoundIn().SetDeviceSelector([this] {
    CMainWindow* main = g_mainWindow.load();
    if (!main || main->VideoView().m_micList.empty() || !m_pComboMic) return -1;
    return m_pComboMic->GetCurSel();
  });
  m_pipe.GetSoundOut().SetDeviceSelector([this] { return m_pComboPlayer ? m_pComboPlayer->GetCurSel() : -1; });
  ::SetTimer(m_hWnd, kLevelTimer, 100, nullptr);
}

LRESULT CDerviceManageDlg::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CLOSE) return 0;
  if (uMsg == WM_CLASS_DEVICE_USER()) {
    OnSampleBlock(reinterpret_cast<const DeviceSampleBlock*>(lParam));
    return 0;
  }
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

LRESULT CDerviceManageDlg::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM, BOOL& bHandled) {
  if (uMsg == WM_TIMER && wParam == kLevelTimer) {
    const int level = g_micInputLevel.load();
    if (level != m_shownLevel) ShowLevel(level);
    bHandled = TRUE;
  }
  return 0;
}

void CDerviceManageDlg::ShowLevel(int level) {
  m_shownLevel = level;
  for (int i = 0; i < kLevelBars; ++i) {
    CControlUI* bar = m_pVoice[i];
    const wchar_t* wanted = IsBarLit(i, level) ? kLit : kDark;
    if (bar && bar->GetBkImage() != wanted) bar->SetBkImage(wanted);
  }
}

bool CDerviceManageDlg::BarShowsLit(int bar) const {
  return bar >= 0 && bar < kLevelBars && m_pVoice[bar] && m_pVoice[bar]->GetBkImage() == kLit;
}

void CDerviceManageDlg::OnSampleBlock(const DeviceSampleBlock* block) {
  // Samples are 16 bits: a block without data or of an odd length is no block of samples.
  if (!block || !block->data || block->bytes % 2 != 0) return;
  static int counter = 0;  // only every second block counts
  if (counter % 2 == 0) {
    ++counter;
    return;
  }
  counter = 0;
  static int running = 0;
  const std::size_t samples = block->bytes / 2;
  int level = 0;
  for (std::size_t i = 0; i < samples; i += 1000) {
    level = block->data[i] * 110 / 32767;
    wchar_t line[64];
    std::swprintf(line, 64, L"iCount:%d sample:%d\r\n", ++running, level);
    OutputDebugStringW(line);
  }
  if (samples > 0) ShowLevel(std::abs(level));
}

void CDerviceManageDlg::Notify(TNotifyUI& msg) {
  if (msg.sType == L"click") {
    if (msg.pSender == m_pBtnOK) Close(true);
    else if (msg.pSender == m_pBtnCancle || msg.pSender == m_pBtnClose) Close(false);
  } else if (msg.sType == DUI_MSGTYPE_ITEMSELECT) {
    OnItemSelect(msg.pSender);
  }
}

void CDerviceManageDlg::OnItemSelect(CControlUI* sender) {
  CMainWindow* main = g_mainWindow.load();
  // No device change while a login runs.
  if (!sender || !main || !main->Ui().btnReturnMain || !main->Ui().btnReturnMain->IsEnabled()) return;
  CDuiString name = sender->GetName();
  name.MakeLower();
  if (name == L"combocamrea") ChangeCamera();
  else if (name == L"combomic") ChangeSoundDevice(true);
  else if (name == L"comboplayer") ChangeSoundDevice(false);
}

void CDerviceManageDlg::ChangeCamera() {
  CVideoViewDlg& view = g_mainWindow.load()->VideoView();
  const int index = Choice(m_pComboCamera, view.m_cameraList);
  if (index < 0) return;
  const std::string& id = view.m_cameraList[static_cast<std::size_t>(index)].id;
  if (id == view.m_sdkWrapper.GetCameraId()) return;
  view.m_sdkWrapper.SetCameraId(id);
  view.m_sdkWrapper.OpenCamera();
  StoreChoice(L"cameraid", L"cameradev", index, id);
}

void CDerviceManageDlg::ChangeSoundDevice(bool microphone) {
  CVideoViewDlg& view = g_mainWindow.load()->VideoView();
  CComboUI* combo = microphone ? m_pComboMic : m_pComboPlayer;
  const std::vector<AvDeviceEntry>& devices = microphone ? view.m_micList : view.m_playerList;
  const int index = Choice(combo, devices);
  if (index < 0) return;
  combo->SelectItem(index, false);
  if (!m_pipe.GetSoundIn().IsRecording()) return;
  const AvDeviceEntry& device = devices[static_cast<std::size_t>(index)];
  const std::string current = microphone ? view.m_sdkWrapper.GetMicId() : view.m_sdkWrapper.GetPlayerId();
  if (view.m_imLoggedIn && device.id == current) return;
  StopLoopback();
  if (microphone) {
    view.m_sdkWrapper.SetMicId(device.id);
    StoreChoice(L"micid", L"micdev", index, device.id);
    m_chosenMicName = Utf8::ToWide(device.name);
  } else {
    view.m_sdkWrapper.SetPlayerId(device.id);
    view.m_sdkWrapper.OpenSpeaker();
    StoreChoice(L"playerid", L"playerdev", index, device.id);
    m_chosenPlayerName = Utf8::ToWide(device.name);
  }
  m_pipe.StartRecording();
  m_pipe.StartPlayback();
}

void CDerviceManageDlg::StopLoopback() {
  m_pipe.StopRecording();
  m_pipe.StopPlayback();
}

void CDerviceManageDlg::Close(bool reopenMic) {
  Dismiss();
  StopLoopback();
  CMainWindow* main = g_mainWindow.load();
  if (!main) return;
  if (reopenMic && main->VideoView().m_micOn) ::SendMessageW(main->VideoViewWindow(), WM_CLASS_AV_OPEN_MIC, 0, 0);
  // The camera preview opened for the check closes again outside class.
  if (g_userManager.GetRole() == kTeacher && g_classState != kInClass) main->CloseOwnCamera();
}
