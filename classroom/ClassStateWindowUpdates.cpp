#include "classroom/ClassStateWindowUpdates.h"

#include <string>

#include "app/Log.h"
#include "classroom/IClassroomHost.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"
#include "platform/dui/CButtonUI.h"
#include "platform/dui/CLabelUI.h"
#include "platform/win32/Utf8.h"

namespace {

constexpr UINT_PTR kSpeakingTimeTimer = 10005;

void SetLabel(IClassroomHost& host, const wchar_t* name, const wchar_t* text) {
  if (auto* label = dynamic_cast<CLabelUI*>(host.FindControl(name))) label->SetText(text);
}

// Shows the class phase in the role's label: the student's "Class", the assistant's "AssClass";
// the teacher's stays as it is.
void SetClassLabel(IClassroomHost& host, const wchar_t* text) {
  const int role = g_userManager.GetRole();
  if (role == 3) SetLabel(host, L"Class", text);
  if (role == 2) SetLabel(host, L"AssClass", text);
}

void SetButton(IClassroomHost& host, const wchar_t* name, bool enabled, const wchar_t* image, bool hotAndPushed) {
  auto* button = dynamic_cast<CButtonUI*>(host.FindControl(name));
  if (!button) return;
  button->SetEnabled(enabled);
  button->SetNormalImage(image);
  if (hotAndPushed) {
    button->SetHotImage(image);
    button->SetPushedImage(image);
  }
}

}  // namespace

LRESULT ClassStateWindowUpdates::OnClassInUpdateWindow(IClassroomHost& host) {
  WriteLog(L"CMainWindow::OnClassInUpdateWindow", 1);
  SendMessageW(host.MixerHandle(), WM_CLASS_MIXER_MIC_ON, 0, 0);
  SetClassLabel(host, L"正在上课");
  host.MarkPageHostForRelayout();
  host.ClearVideoNormalLayout();
  SendMessageW(host.PageHostHandle(), WM_MOVE, 0, 0);
  host.ShowVideoView();

  const std::string camera = host.CameraStateText();
  if (camera == "open") host.ShowRemoteCameraView(true);
  if (camera == "close") host.ShowRemoteCameraView(false);
  const std::string seats = host.QuestionSeatStateText();
  if (seats == "open") SendMessageW(host.MainWindowHandle(), WM_CLASS_ALLOW_RAISE_HAND, 0, 0);
  if (seats == "close") SendMessageW(host.MainWindowHandle(), WM_CLASS_BAN_RAISE_HAND, 0, 0);
  if (host.HasSpeaker()) {
    const std::wstring speaker = Utf8::ToWide(host.SpeakerId());
    SendMessageW(host.MainWindowHandle(), WM_CLASS_OPEN_MIC, reinterpret_cast<WPARAM>(speaker.c_str()), 0);
  }
  if (g_userManager.GetRole() == 2) host.RunJavaScript("window.setClassStatus(1);");
  SendMessageW(host.VideoViewHandle(), WM_CLASS_RELAYOUT, 0, 0);
  return 0;
}

LRESULT ClassStateWindowUpdates::OnClassOverorBeforeUpdateWindow(IClassroomHost& host) {
  WriteLog(L"CMainWindow::OnClassOverorBeforeUpdateWindow", 1);
  SetClassLabel(host, L"已下课");
  SendMessageW(host.MixerHandle(), WM_CLASS_MIXER_MIC_ON, 0, 0);
  if (!host.RaiseHandMode()) return 0;
  if (g_userManager.GetRole() == 3) {
    SendMessageW(host.VideoViewHandle(), WM_CLASS_AV_CLOSE_MIC, 0, 0);
    SetButton(host, L"btnF2Speak", false, L"f_03.png", false);
    SetButton(host, L"btnAutoSpeak", false, L"f_03.png", false);
    SetButton(host, L"btnAllowRaiseHand", true, L"f_68.png", true);
    host.ShowToast(L"发言结束，已成功下麦");
    KillTimer(host.MainWindowHandle(), kSpeakingTimeTimer);
  }
  host.SetRaiseHandMode(false);
  return 0;
}
