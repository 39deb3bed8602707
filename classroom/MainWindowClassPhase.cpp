// Class begin and end as the teacher announces them: the waiting, running and finished class of
// the assistants' and students' windows.
#include "app/Globals.h"
#include "app/Log.h"
#include "classroom/ButtonFaces.h"
#include "classroom/CMainWindow.h"
#include "classroom/ControlGeometry.h"
#include "classroom/MainWindowTimerIds.h"
#include "classroom/MemberLockScope.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"
#include "platform/win32/Utf8.h"

namespace {

constexpr int kTeacher = 1;
constexpr int kAssistant = 2;
// InstallChatPictureSupport tests for the same value as a bare 3.
constexpr int kStudent = 3;

// Accepts a null control, because the label may be absent from the current window.
void SetText(CControlUI* control, const wchar_t* text) {
  if (control) control->SetText(text);
}

void ShowRender(VideoRender* render, bool show) {
  if (render && render->GetSafeHwnd()) ::ShowWindow(render->GetSafeHwnd(), show ? SW_SHOW : SW_HIDE);
}

}  // namespace

// Switches the window to the running class: state and labels first, then the video views, then the
// clocks. The teacher's own state is left alone here.
LRESULT CMainWindow::OnBeginclass(UINT, WPARAM, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnBeginclass", 1);
  const int role = g_userManager.GetRole();
  if (role == kAssistant) RunJavaScript("window.setClassStatus(1);");
  if (role != kTeacher) g_classState = 1;
  // Set before WM_MOVE goes to the page host below; SendMessageW returns after the message is
  // handled, so a later mark would miss it.
  MarkPageHostForRelayout();
  if (role == kStudent) SetText(m_ui.Class, L"正在上课");
  if (role == kAssistant) SetText(m_ui.AssClass, L"正在上课");
  ClearVideoNormalLayout();
  ::SendMessageW(m_cefChild.GetHWND(), WM_MOVE, 0, 0);
  ShowVideoView();
  ShowRemoteCameraView(true);
  ShowRender(VideoView().m_ownCameraRender.get(), false);
  // Back to zero before the one-second class clock starts, so a second class does not continue the
  // first one's count.
  m_classSeconds = 0;
  ::KillTimer(m_hWnd, MainWindowTimer::kCountdown);
  ::SetTimer(m_hWnd, MainWindowTimer::kClassClock, 1000, nullptr);
  // The window check matters: SetTimer with a null window would create a timer that belongs to no
  // window.
  if (role != kTeacher && VideoViewWindow()) ::SetTimer(VideoViewWindow(), MainWindowTimer::kVideoClassStart, 2000, nullptr);
  ::SendMessageW(VideoViewWindow(), WM_CLASS_RELAYOUT, 0, 0);
  return 0;
}

// Undoes what OnBeginclass started and clears what belongs to a single class: question seats,
// raised hands and the speaker. Most steps depend on the role, but the clocks, the speaker and the
// raise-hand mode are reset for everyone.
LRESULT CMainWindow::OnEndclass(UINT, WPARAM, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnEndclass", 1);
  const int role = g_userManager.GetRole();
  SetControlVisible(m_ui.btnReturnMain, true);
  ::KillTimer(m_hWnd, MainWindowTimer::kClassClock);
  ::KillTimer(m_hWnd, MainWindowTimer::kSpeakingTime);
  if (m_ui.QuestionSeats && m_ui.QuestionSeats->IsVisible()) m_ui.QuestionSeats->SetVisible(false);
  if (role == kStudent) SetText(m_ui.Class, L"已下课");
  if (role == kAssistant) SetText(m_ui.AssClass, L"已下课");
  if (role != kTeacher) {
    ShowRemoteCameraView(false);
    // 2 marks the finished class, as 1 marks the running one.
    g_classState = 2;
    if (const HWND video = VideoViewWindow()) {
      ::KillTimer(video, MainWindowTimer::kVideoClassStart);
      ::SetTimer(video, MainWindowTimer::kVideoClassOver, 1000, nullptr);
    }
  }
  if (role == kStudent) {
    ::SendMessageW(VideoViewWindow(), WM_CLASS_AV_CLOSE_MIC, 0, 0);
    SetButtonNormalFace(m_ui.btnF2Speak, false, L"f_03.png");
    SetButtonNormalFace(m_ui.btnAutoSpeak, false, L"f_03.png");
    SetButtonFace(m_ui.btnAllowRaiseHand, false, L"f_73.png");
    // The student's seats end with the class, its own raised hand with them.
    InitRaiseHandList();
    m_ownHandRaised = false;
  }
  {
    // Nobody speaks after the class: the rows that still show a speaker stop showing it.
    MemberLockScope lock(m_memberLock);
    // The row is reset while m_speakerId still names the speaker; SetSpeaker afterwards drops that
    // id. Both steps share one hold of the lock, so no other holder sees one without the other.
    if (!m_speakerId.empty()) SetMemberState(CDuiString(Utf8::ToWide(m_speakerId)), MemberState{false, std::nullopt});
    SetSpeaker(false, {});
  }
  m_raiseHandMode = false;
  if (role != kTeacher) RunJavaScript("window.setClassStatus(0);");
  ::SendMessageW(m_cefChild.GetHWND(), WM_MOVE, 0, 0);
  return 0;
}
