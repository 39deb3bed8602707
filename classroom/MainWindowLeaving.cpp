// Leaving the lesson for the start page and putting every classroom control back into its state
// before a lesson. Leaving tells the class (the teacher's ban of raised hands and end of class
// first, then "outline"), lets the send pump drain what was queued (it stops within 2 s), stops the
// lesson's workers, hands the page area back to the browser and resets the classroom.
#include <chrono>
#include <string>

#include "app/Globals.h"
#include "app/Log.h"
#include "classroom/ButtonFaces.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/ClassroomWorkers.h"
#include "classroom/ControlGeometry.h"
#include "classroom/MainWindowTimerIds.h"
#include "classroom/MemberLockScope.h"
#include "classroom/WindowMessages.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/win32/Utf8.h"
#include "shell/browser/BrowserGlobals.h"
#include "shell/browser/PageNavigation.h"

namespace {

constexpr int kTeacher = 1;
constexpr int kAssistant = 2;
constexpr int kStudent = 3;
constexpr UINT_PTR kClassTipTimer = 10001;
// The send pump's last pass and its wait for the results of what it sent (at most 2 s).
constexpr std::chrono::milliseconds kSendDrainBound{3000};
constexpr std::chrono::milliseconds kWorkerStopBound{2000};

std::string OwnAccount() { return Utf8::FromWide(g_userManager.GetLoginInfo()[LoginInfo::kIdentifier].GetString()); }

void SetText(CControlUI* control, const wchar_t* text) {
  if (control) control->SetText(text);
}

}  // namespace

void CMainWindow::StartClassStateReport(int isClass) {
  m_isClassReport = isClass;
  classroom_workers::StartClassStateReport(*this, isClass);
}

void CMainWindow::ReleaseStudentMicrophone() {
  if (StudentHoldsMicrophone()) {
    SetControlVisible(m_ui.QuestionSeats, false);
    ::KillTimer(m_hWnd, MainWindowTimer::kSpeakingTime);
    InitRaiseHandList();
    ::SendMessageW(VideoViewWindow(), WM_CLASS_AV_CLOSE_MIC, 0, 0);
    SetButtonNormalFace(m_ui.btnF2Speak, false, L"f_03.png");
    SetButtonNormalFace(m_ui.btnAutoSpeak, false, L"f_03.png");
    ClassroomMessage::Queue(ClassroomMessage::Native("closemic", OwnAccount()));
  }
  if (CButtonUI* button = m_ui.btnAllowRaiseHand) {
    button->SetEnabled(false);
    button->SetNormalImage(L"f_73.png");
    button->SetHotForeImage(L"f_73.png");
    button->SetPushedImage(L"f_73.png");
  }
}

void CMainWindow::OnReturnMainClick() {
  // A running recording keeps the class: the tip asks to stop it first, and nothing else happens.
  if (m_recording) {
    m_classRecordTipDlg.ShowBlocking();
    return;
  }
  m_pendingAction = 1;
  const int role = g_userManager.GetRole();
  if (role == kTeacher) {
    ::SendMessageW(m_mixerDlg.GetHWND(), WM_CLASS_MIXER_MIC_OFF, 0, 0);
    if (g_classState == 1) {
      m_classInDlg.ShowBlocking();  // its answer goes on in the leave confirmations
      return;
    }
  }
  if (role == kStudent) ReleaseStudentMicrophone();
  SetControlVisible(m_ui.returnHor, false);
  SetText(m_ui.titilename, role == kStudent ? L"Vantory-学生端" : L"Vantory-老师端");
  SetControlVisible(m_ui.QuestionSeats, false);
  if (!LeaveLesson(false)) return;
  if (g_browser.get()) LoadMainIndexPage();
}

void CMainWindow::StopLessonWorkers() {
  // The send pump sends what is queued, waits for the answers, then ends; the others end at their
  // next test of the flags. Meanwhile this thread answers what they send to it.
  g_classroomThreads.Stop(classroom_workers::kSendPump, kSendDrainBound);
  for (const char* name : {classroom_workers::kReceivePump, classroom_workers::kDispatcher, classroom_workers::kHeartbeat,
                           classroom_workers::kPictureList, classroom_workers::kRelogin}) {
    g_classroomThreads.Stop(name, kWorkerStopBound);
  }
}

bool CMainWindow::LeaveLesson(bool endClass) {
  if (g_uiState != 2) return false;
  if (m_recording) {
    m_classRecordTipDlg.ShowBlocking();
    return false;
  }
  const int role = g_userManager.GetRole();
  for (UINT_PTR timer : {MainWindowTimer::kClassClock, kClassTipTimer, MainWindowTimer::kCountdown,
                         MainWindowTimer::kSpeakingTime, MainWindowTimer::kScreenShareAnnounce}) {
    ::KillTimer(m_hWnd, timer);
  }
  g_wndBtnTop = 10;
  m_classSeconds = 0;
  m_classTipDlg.ShowWindow(false, false);
  m_classLoginWaitDlg.ShowWindow(false, false);
  m_classOutlineDlg.ShowWindow(false, false);

  g_receiveRunning = false;
  g_heartbeatRunning = false;
  m_left = true;
  // The class hears everything before the pump stops: the closed raise-hand mode, the end of the
  // class, then that this user left.
  if (role == kTeacher) ClassroomMessage::Queue(ClassroomMessage::Native("banraisehand", ""));
  if (endClass) {
    g_classState = 2;
    if (role == kTeacher) {
      ClassroomMessage::Queue(ClassroomMessage::Native("endclass", ""));
      StartClassStateReport(2);
    }
  }
  ClassroomMessage::Queue(ClassroomMessage::Outline());
  g_sendRunning = false;
  StopLessonWorkers();
  g_uiState = 1;

  const HWND video = VideoViewWindow();
  ::SendMessageW(video, WM_CLASS_RELAYOUT, 0, 0);
  if (video) ::ShowWindow(video, SW_HIDE);
  for (HWND window : {m_cefChild.m_pipButtons.GetHWND(), m_cefChild.m_fullScreenButtons.GetHWND(),
                      m_cefChild.m_waitScreenShareDlg.GetHWND()}) {
    if (window) ::ShowWindow(window, SW_HIDE);
  }
  OutputDebugStringW(L"\r\nLogout Begin");
  ::SendMessageW(video, WM_CLASS_AV_LEAVE, 0, 0);

  BringPageBack();
  SetControlVisible(m_ui.maxLayout, false);
  SetControlVisible(m_ui.UpdateWndLayout, true);
  ResetClassroom();
  SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  SendMessage(WM_MOVE, 0, 0);
  return true;
}

void CMainWindow::BringPageBack() {
  RECT client{};
  ::GetClientRect(m_cefChild.GetHWND(), &client);
  CefRefPtr<CefBrowser> browser = g_browser.get();
  if (!browser) return;
  if (const HWND page = browser->GetHost()->GetWindowHandle()) {
    ::SetWindowPos(page, nullptr, client.left, client.top, client.right - client.left, client.bottom - client.top,
                   SWP_NOZORDER);
  }
  browser->GetHost()->WasResized();
}

void CMainWindow::ResetClassroom() {
  MemberLockScope lock(m_memberLock);
  const int role = g_userManager.GetRole();
  EmptyChatBoxes();
  g_userManager.ResetClassroom();
  g_classState = 0;
  m_raiseHandMode = false;
  m_ownHandRaised = false;
  SetSpeaker(false, {});
  m_speakerId.clear();
  m_speakSeconds = 0;
  m_teacherScreenShown = false;
  m_normalLayout = true;
  SetStateTexts({}, {});
  {
    std::lock_guard<std::mutex> texts(m_stateTextLock);
    m_pageStateTexts = {};
  }
  CVideoViewDlg& view = VideoView();
  view.m_forceOffline = false;
  view.m_remoteViewShown = false;
  view.m_screenLayout = true;
  m_classNewClassRecvDlg.ShowWindow(false, false);

  if (m_musicPlaying) {
    // The accompaniment ends with the lesson, whoever started it.
    view.m_sdkWrapper.CloseAccompany();
    m_musicPlaying = false;
  }
  if (role == kTeacher) {
    ::SendMessageW(m_mixerDlg.GetHWND(), WM_CLASS_MIXER_MIC_OFF, 0, 0);
    CloseOwnCamera();
    SetControlVisible(m_ui.ClassLayout, false);
    for (auto [button, visible] : {std::pair{m_ui.btnCloseCamera, false}, std::pair{m_ui.btnOpenCamera, true},
                                   std::pair{m_ui.btnAutoSpeak, true}, std::pair{m_ui.btnF2Speak, false},
                                   std::pair{m_ui.btnAllowRaiseHand, true}, std::pair{m_ui.btnBanRaiseHand, false}}) {
      if (!button) continue;
      button->SetEnabled(false);
      button->SetVisible(visible);
    }
    SetButtonNormalFace(m_ui.btnOpenCamera, false, L"cameradisable.png");
    SetButtonNormalFace(m_ui.btnCloseCamera, false, L"cameradisable.png");
    SetButtonNormalFace(m_ui.btnAutoSpeak, false, L"t_speakdisable.png");
    SetButtonNormalFace(m_ui.btnF2Speak, false, L"t_speakdisable.png");
    SetButtonNormalFace(m_ui.btnAllowRaiseHand, false, L"raisehanddisable.png");
    SetButtonNormalFace(m_ui.btnBanRaiseHand, false, L"raisehanddisable.png");
    g_speakMode = 1;
    SetControlVisible(m_ui.btnPlayMusic, true);
    SetControlVisible(m_ui.btnStopPlayMusic, false);
    if (m_screenSharing) {
      m_classScreenQuitShareDlg.ShowWindow(false, false);
      m_classScreenShareDlg.ShowWindow(false, false);
      m_classScreenShareDlg.m_sharing = false;
      view.m_sdkWrapper.CloseScreenShare();
      m_screenSharing = false;
      m_screenShareAnnounced = false;
      SendMessage(WM_MOVE, 0, 0);
    }
  } else if (role == kAssistant) {
    SetControlVisible(m_ui.btnAssPlayMusic, true);
    SetControlVisible(m_ui.btnStopAssPlayMusic, false);
  }
  SetText(m_ui.Class, L"");
  m_memberRows.clear();
  m_memberTable.clear();
  m_raiseHandRows.clear();
  m_searchRows.clear();
  m_platformByUser.clear();
  m_imageDownloads.clear();
  m_messageTimes.clear();
  m_textBans.reset();
  for (CNodeListUI* list : {static_cast<CNodeListUI*>(m_ui.members), static_cast<CNodeListUI*>(m_ui.searchs),
                            static_cast<CNodeListUI*>(m_ui.friends)}) {
    if (list) list->RemoveAll();
  }
  if (m_ui.btnClass) {
    m_ui.btnClass->SetText(L"上课");
    m_ui.btnClass->SetNormalImage(L"shangke.png");
    m_ui.btnClass->SetHotImage(L"shangke1.png");
    m_ui.btnClass->SetPushedImage(L"shangke1.png");
  }
  if (m_classTipDlg.GetHWND()) SetText(m_classTipDlg.GetPaintManager().FindControl(L"btnTipText"), L"确定开始上课？");
  SetControlVisible(m_ui.ClassLayout, true);
  if (role == kTeacher) {
    SetControlVisible(m_ui.btnAllowRaiseHand, true);
    SetControlVisible(m_ui.btnBanRaiseHand, false);
    SetControlVisible(m_ui.QuestionSeats, false);
    SetText(m_ui.RaiseHandCount, L"0人");
  }
}
