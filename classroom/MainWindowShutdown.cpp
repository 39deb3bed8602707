// Close handling of the classroom window. Closing hides the windows, tells the class that this user
// leaves (the teacher ends a running class), stops the classroom's traffic and leaves the audio/video
// room, whose exit chain ends the message loop. The pauses between the steps are one-shot timers,
// so the main thread keeps answering the workers meanwhile; a watchdog ends the loop when the exit
// chain does not.
#include "app/Globals.h"
#include "app/Log.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/ControlGeometry.h"
#include "classroom/MainWindowTimerIds.h"
#include "classroom/WindowMessages.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"

namespace {

constexpr int kTeacher = 1;
constexpr UINT kSendPumpGraceMs = 500;   // the send pump sends what was queued
constexpr UINT kWorkerStopMs = 500;      // the workers see their flags cleared
constexpr UINT kStartPageQuitMs = 1000;  // the speed threads see theirs
constexpr UINT kQuitWatchdogMs = 10000;  // the audio/video exit chain's bound

void DeleteF2HotKeyAtom() {
  if (const ATOM atom = g_f2HotKeyAtom.exchange(0)) ::GlobalDeleteAtom(atom);
}

constexpr UINT_PTR kOwnTimers[] = {
    MainWindowTimer::kToast,          MainWindowTimer::kClassClock,     MainWindowTimer::kSpeakingTime,
    MainWindowTimer::kMemberSearch,   MainWindowTimer::kMemberRefresh,  MainWindowTimer::kSendEditHeight,
    MainWindowTimer::kCountdown,      MainWindowTimer::kF2SpeakEnd,     MainWindowTimer::kSpeedTexts,
    MainWindowTimer::kTeacherPresence, MainWindowTimer::kMusicBlink,    MainWindowTimer::kRecordingClock,
    MainWindowTimer::kCloseStep,      MainWindowTimer::kQuitWatchdog,
};
constexpr UINT_PTR kVideoViewTimers[] = {MainWindowTimer::kVideoClassStart, MainWindowTimer::kVideoClassOver,
                                         MainWindowTimer::kVideoStudentState};

}  // namespace

LRESULT CMainWindow::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  if ((wParam & 0xFFF0) != SC_CLOSE) {
    const bool wasZoomed = ::IsZoomed(m_hWnd) != FALSE;
    CWindowWnd::HandleMessage(uMsg, wParam, lParam);
    const bool zoomed = ::IsZoomed(m_hWnd) != FALSE;
    if (wasZoomed != zoomed) {
      SetControlVisible(m_ui.btnMaxSys, !zoomed);
      SetControlVisible(m_ui.btnRestoreSys, zoomed);
    }
    return 0;
  }
  bHandled = TRUE;
  if (m_closing) return 0;  // the first close is already on its way
  m_closing = true;
  WriteLog(L"CMainWindow::OnSysCommand SC_CLOSE", 1);
  // No tick may touch the lists or the clocks of a classroom that is shutting down.
  KillAllTimers();
  m_cefChild.ShowWindow(false, false);
  ShowWindow(false, false);
  if (g_uiState == 2) {
    CloseInClassroom();
  } else {
    g_speedThreadsRunning = false;
    ContinueCloseAfter(CloseStage::Quit, kStartPageQuitMs);
  }
  return 0;
}

LRESULT CMainWindow::OnClose(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  // The window manager's close button and Alt+F4 come as WM_CLOSE: they take the close handling,
  // never a bare destruction of the window.
  bHandled = TRUE;
  SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  return 0;
}

void CMainWindow::CloseInClassroom() {
  if (g_classState == 1) {
    g_classState = 2;
    if (g_userManager.GetRole() == kTeacher) {
      ClassroomMessage::Queue(ClassroomMessage::Native("endclass", ""));
      StartClassStateReport(2);
    }
    ClassroomMessage::Queue(ClassroomMessage::Outline());
    ContinueCloseAfter(CloseStage::StopWorkers, kSendPumpGraceMs);
    return;
  }
  StopClassroomWork();
}

void CMainWindow::StopClassroomWork() {
  g_heartbeatRunning = false;
  g_receiveRunning = false;
  g_messageManager.ClearRawMessages();  // under the raw list's lock
  g_sendRunning = false;
  g_speedThreadsRunning = false;
  ContinueCloseAfter(CloseStage::LeaveRoom, kWorkerStopMs);
}

void CMainWindow::LeaveRoomAndQuit() {
  g_quitRequested = true;
  DeleteF2HotKeyAtom();
  const HWND videoView = VideoViewWindow();
  const bool sessionActive = VideoView().m_imLoggedIn.load() || VideoView().m_inAvRoom.load();
  if (!videoView || !sessionActive) {
    // Nothing to walk back: no room, no context, no login.
    ::PostQuitMessage(0);
    return;
  }
  ::SetTimer(m_hWnd, MainWindowTimer::kQuitWatchdog, kQuitWatchdogMs, nullptr);
  ::SendMessageW(videoView, WM_CLASS_AV_LEAVE, 0, 0);  // its exit chain ends with the quit
}

void CMainWindow::ContinueCloseAfter(CloseStage next, UINT delayMs) {
  m_closeStage = next;
  ::SetTimer(m_hWnd, MainWindowTimer::kCloseStep, delayMs, nullptr);
}

void CMainWindow::OnCloseTimer(UINT_PTR timerId) {
  ::KillTimer(m_hWnd, timerId);
  if (timerId == MainWindowTimer::kQuitWatchdog) {
    WriteLog(L"CMainWindow: the audio/video exit chain did not end within 10 s; quitting", 1);
    ::PostQuitMessage(0);
    return;
  }
  const CloseStage stage = m_closeStage;
  m_closeStage = CloseStage::None;
  switch (stage) {
    case CloseStage::StopWorkers:
      StopClassroomWork();
      break;
    case CloseStage::LeaveRoom:
      LeaveRoomAndQuit();
      break;
    case CloseStage::Quit:
      DeleteF2HotKeyAtom();
      ::PostQuitMessage(0);
      break;
    case CloseStage::None:
      break;
  }
}

void CMainWindow::KillAllTimers() {
  for (UINT_PTR id : kOwnTimers) ::KillTimer(m_hWnd, id);
  if (const HWND videoView = VideoViewWindow()) {
    for (UINT_PTR id : kVideoViewTimers) ::KillTimer(videoView, id);
    // The view's own retries of a room entry and of a login.
    ::KillTimer(videoView, CVideoViewDlg::kRoomRetryTimer);
    ::KillTimer(videoView, CVideoViewDlg::kLoginRetryTimer);
  }
  for (UINT_PTR id : kVideoViewTimers) ::KillTimer(m_hWnd, id);
}
