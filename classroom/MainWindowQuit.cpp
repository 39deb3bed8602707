// The two ends of every way out of the program: from the classroom and from the start page. Their
// pauses are the steps of a QuitSequence (one-shot timers), never sleeps of the window thread,
// which keeps answering the workers that send to it while they finish.
#include "app/Globals.h"
#include "app/Log.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/MainWindowTimerIds.h"
#include "classroom/WindowMessages.h"
#include "media/im/MessageManager.h"

namespace {

constexpr UINT kOutlineGraceMs = 500;    // the send pump sends the outline
constexpr UINT kQuitWatchdogMs = 10000;  // the audio/video exit chain's bound

void DeleteF2HotKeyAtom() {
  if (const ATOM atom = g_f2HotKeyAtom.exchange(0)) ::GlobalDeleteAtom(atom);
}

}  // namespace

QuitSequence& CMainWindow::Quits() {
  if (!m_quitSequence) m_quitSequence = std::make_unique<QuitSequence>(m_hWnd, MainWindowTimer::kCloseStep);
  return *m_quitSequence;
}

void CMainWindow::ShutDownFromClassroom(UINT waitMs, bool announceLeave) {
  std::vector<QuitSequence::Step> steps;
  if (announceLeave) steps.push_back({0, [] { ClassroomMessage::Queue(ClassroomMessage::Outline()); }});
  steps.push_back({announceLeave ? kOutlineGraceMs : 0, [this] { StopClassroomWork(); }});
  steps.push_back({waitMs, [this] {
                     EmptyChatBoxes();
                     LeaveRoomAndQuit();
                   }});
  if (!Quits().Start(std::move(steps))) WriteLog(L"CMainWindow: a quit is already under way", 1);
}

void CMainWindow::ShutDownFromStartPage(UINT waitMs) {
  std::vector<QuitSequence::Step> steps;
  steps.push_back({0, [] { g_speedThreadsRunning = false; }});
  steps.push_back({waitMs, [this] {
                     EmptyChatBoxes();
                     DeleteF2HotKeyAtom();
                     ::PostQuitMessage(0);
                   }});
  if (!Quits().Start(std::move(steps))) WriteLog(L"CMainWindow: a quit is already under way", 1);
}

void CMainWindow::StopClassroomWork() {
  g_heartbeatRunning = false;
  g_receiveRunning = false;
  g_messageManager.ClearRawMessages();  // under the raw list's lock
  g_sendRunning = false;
  g_speedThreadsRunning = false;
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

void CMainWindow::EmptyChatBoxes() {
  for (CRichEditUI* edit : {m_ui.richRecvTeacher, m_ui.richRecv, m_ui.richSend}) {
    if (edit) edit->SetText(L"");
  }
}
