// Close handling of the classroom window. Closing hides the windows, tells the class that this user
// leaves (the teacher ends a running class), stops the classroom's traffic and leaves the audio/video
// room, whose exit chain ends the message loop. The steps are those of every quit
// (MainWindowQuit.cpp): one-shot timers, so the main thread keeps answering the workers meanwhile,
// and a watchdog that ends the loop when the exit chain does not.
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
constexpr UINT kWorkerStopMs = 500;      // the workers see their flags cleared
constexpr UINT kStartPageQuitMs = 1000;  // the speed threads see theirs

constexpr UINT_PTR kOwnTimers[] = {
    MainWindowTimer::kToast,          MainWindowTimer::kClassClock,     MainWindowTimer::kSpeakingTime,
    MainWindowTimer::kMemberSearch,   MainWindowTimer::kMemberRefresh,  MainWindowTimer::kSendEditHeight,
    MainWindowTimer::kCountdown,      MainWindowTimer::kF2SpeakEnd,     MainWindowTimer::kSpeedTexts,
    MainWindowTimer::kTeacherPresence, MainWindowTimer::kMusicBlink,    MainWindowTimer::kRecordingClock,
    MainWindowTimer::kCloseStep,      MainWindowTimer::kQuitWatchdog,   MainWindowTimer::kScreenShareAnnounce,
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
    ShutDownFromStartPage(kStartPageQuitMs);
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
  if (g_classState != 1) {
    // Nothing to tell the class: the workers stop at once.
    ShutDownFromClassroom(kWorkerStopMs, false);
    return;
  }
  g_classState = 2;
  if (g_userManager.GetRole() == kTeacher) {
    ClassroomMessage::Queue(ClassroomMessage::Native("endclass", ""));
    StartClassStateReport(2);
  }
  ShutDownFromClassroom(kWorkerStopMs, true);
}

void CMainWindow::OnCloseTimer(UINT_PTR timerId) {
  if (timerId == MainWindowTimer::kQuitWatchdog) {
    ::KillTimer(m_hWnd, timerId);
    WriteLog(L"CMainWindow: the audio/video exit chain did not end within 10 s; quitting", 1);
    ::PostQuitMessage(0);
    return;
  }
  Quits().OnTimer();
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
