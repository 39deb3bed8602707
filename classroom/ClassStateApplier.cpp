#include "classroom/ClassStateApplier.h"

#include "app/Globals.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/IClassroomHost.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"
#include "platform/win32/Utf8.h"

namespace {

// Timers of the main window and the video view that the class state drives.
constexpr UINT_PTR kVideoClassInTimer = 10003;   // 2000 ms
constexpr UINT_PTR kVideoClassOverTimer = 10004;  // 1000 ms
constexpr UINT_PTR kVideoWaitTimer = 10017;
constexpr UINT_PTR kClassClockTimer = 10002;  // 1000 ms
constexpr UINT_PTR kCountdownTimer = 10010;

// A timer on a window that exists; a null handle would make a timer of the dispatcher's own thread.
void SetWindowTimer(HWND window, UINT_PTR id, UINT ms) {
  if (window) SetTimer(window, id, ms, nullptr);
}

void KillWindowTimer(HWND window, UINT_PTR id) {
  if (window) KillTimer(window, id);
}

void SendText(HWND window, UINT message, const std::string& utf8) {
  const std::wstring text = Utf8::ToWide(utf8);
  SendMessageW(window, message, reinterpret_cast<WPARAM>(text.c_str()), 0);
}

}  // namespace

ReceivedClassState ReceivedClassState::Read(const ClassroomFields& data) {
  ReceivedClassState s;
  s.state = data.Text("state");
  s.time = data.Integer("time");
  s.cameraState = data.Text("camerastate");
  s.questionSeatState = data.Text("questionseatstate");
  s.screenShareState = data.Text("screensharestate");
  const ClassroomFields speaker = data.Object("nowspeaker");
  s.hasSpeaker = data.IsObject("nowspeaker");
  if (s.hasSpeaker) {
    s.speaker.userId = speaker.Text("userid");
    s.speaker.nickname = speaker.Text("nickname");
    s.speaker.sex = speaker.IntegerOrZero("sex");
    s.speaker.headImageUrl = speaker.Text("headimage");
  }
  return s;
}

void ClassStateApplier::Apply(const ReceivedClassState& state, bool fromHeartbeat) {
  if (state.state == "classin" && g_classState != 1) {
    EnterClass(state, fromHeartbeat);
  } else if (state.state == "classover" && g_classState != 2) {
    EndClass();
  }
}

void ClassStateApplier::EnterClass(const ReceivedClassState& state, bool fromHeartbeat) {
  const int role = g_userManager.GetRole();
  if (role != 1) {
    g_classState = 1;
    SetWindowTimer(host_.VideoViewHandle(), kVideoClassInTimer, 2000);
    if (state.screenShareState == "open") {
      SendText(host_.MainWindowHandle(), WM_CLASS_BEGIN_SCREEN_SHARE_RECV, state.screenShareState);
    } else if (state.screenShareState == "close") {
      SendText(host_.MainWindowHandle(), WM_CLASS_END_SCREEN_SHARE_RECV, state.screenShareState);
    }
  }
  host_.SetStateTexts(state.cameraState, state.questionSeatState);
  if (state.hasSpeaker) {
    host_.SetSpeaker(true, state.speaker.userId);
    g_userManager.SetSpeakerText(0, state.speaker.userId);
    g_userManager.SetSpeakerText(1, state.speaker.nickname);
    g_userManager.SetSpeakerText(2, std::to_string(state.speaker.sex));
    g_userManager.SetSpeakerText(3, state.speaker.headImageUrl);
  } else {
    host_.SetSpeaker(false, {});
  }
  SendMessageW(host_.MainWindowHandle(), WM_CLASS_IN_UPDATE_WINDOW, 0, 0);
  host_.SetClassClock(state.time);
  if (role == 2) host_.RunJavaScript("window.setClassStatus(1);");
  KillWindowTimer(host_.MainWindowHandle(), kCountdownTimer);
  SetWindowTimer(host_.MainWindowHandle(), kClassClockTimer, 1000);
  if (fromHeartbeat) KillWindowTimer(host_.VideoViewHandle(), kVideoWaitTimer);
}

void ClassStateApplier::EndClass() {
  const int role = g_userManager.GetRole();
  if (role != 1) {
    g_classState = 2;
    KillWindowTimer(host_.VideoViewHandle(), kVideoClassInTimer);
    SetWindowTimer(host_.VideoViewHandle(), kVideoClassOverTimer, 1000);
  }
  SendMessageW(host_.MainWindowHandle(), WM_CLASS_OVER_UPDATE_WINDOW, 0, 0);
  KillWindowTimer(host_.MainWindowHandle(), kClassClockTimer);
  if (role != 1) host_.RunJavaScript("window.setClassStatus(0);");
}
