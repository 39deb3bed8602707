// The messaging connection lost and back, the teacher's re-login steps, the forced-offline
// reconnect, the login-wait notice, and the three confirmed ways out of the classroom.
#include <string>

#include "app/Globals.h"
#include "app/Log.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomDispatcher.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/ClassroomWorkers.h"
#include "classroom/ControlGeometry.h"
#include "classroom/WindowMessages.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/cef/CefFrame.h"
#include "platform/win32/Utf8.h"
#include "shell/browser/BrowserGlobals.h"
#include "shell/browser/PageNavigation.h"

std::atomic<bool> g_imOffline{false};

namespace {

constexpr int kTeacher = 1;
constexpr int kStudent = 3;
constexpr DWORD kLongLossMs = 20000;
constexpr UINT kStudentQuitWaitMs = 500;
constexpr UINT kTeacherQuitWaitMs = 500;
constexpr UINT kEndClassQuitWaitMs = 1500;
constexpr UINT kStartPageQuitMs = 700;

enum PendingAction { kReturnToStart = 1, kLogOut = 2, kCloseProgram = 3 };

void SetButtonImages(CButtonUI* button, const wchar_t* normal, const wchar_t* hotAndPushed) {
  if (!button) return;
  button->SetNormalImage(normal);
  button->SetHotImage(hotAndPushed);
  button->SetPushedImage(hotAndPushed);
}

void SetText(CControlUI* control, const wchar_t* text) {
  if (control) control->SetText(text);
}

const wchar_t* TitleForRole(int role) { return role == kStudent ? L"Vantory-学生端" : L"Vantory-老师端"; }

std::string OwnAccount() { return Utf8::FromWide(g_userManager.GetLoginInfo()[LoginInfo::kIdentifier].GetString()); }

}  // namespace

LRESULT CMainWindow::OnImConnectionChanged(UINT, WPARAM wParam, LPARAM, BOOL&) {
  const DWORD now = ::GetTickCount();
  if (!m_offlineClockStarted) {
    m_offlineClockStarted = true;
    m_offlineSince = now;
  }
  if (wParam != 0) {
    m_classOutlineDlg.ShowWindow(false, false);
    if (g_imOffline) {
      g_imOffline = false;
      if (static_cast<DWORD>(now - m_offlineSince) > kLongLossMs) {
        // A long loss ends the raise-hand state: a student drops its hand, the teacher closes.
        if (g_userManager.GetRole() == kStudent) SendMessage(WM_CLASS_BAN_RAISE_HAND, 0, 0);
        else CloseRaiseHandMode();
      }
      if (g_userManager.GetRole() == kTeacher) {
        // One re-login at a time: a loss during a running one leaves that one to finish.
        if (!classroom_workers::StartRelogin(*this)) WriteLog(L"CMainWindow::OnImConnectionChanged: a re-login runs already", 1);
      } else {
        VideoView().m_remoteViewShown = false;  // its timer asks for the teacher's views again
      }
    }
    SetButtonImages(m_ui.btnWlanspeed, L"wlanspeed.png", L"wlanspeed1.png");
    return 0;
  }
  if (g_uiState == 1) return 0;  // the start page knows no loss
  if (m_ui.btnWlanspeed) {
    const RECT button = ControlScreenRect(m_hWnd, m_ui.btnWlanspeed);
    MovePopup(m_classOutlineDlg.GetHWND(), button.left - 20, button.top - 55);
  }
  if (g_imOffline) return 0;
  m_classOutlineDlg.ShowWindow(true, false);
  SetButtonImages(m_ui.btnWlanspeed, L"wlanoutline.png", L"wlanoutline.png");
  g_imOffline = true;
  SetSpeaker(false, {});
  m_offlineSince = now;
  return 0;
}

LRESULT CMainWindow::OnRestoreDevices(UINT, WPARAM, LPARAM, BOOL&) {
  CVideoViewDlg& view = VideoView();
  if (view.m_cameraOn) view.m_sdkWrapper.OpenCamera();
  if (view.m_micOn) view.m_sdkWrapper.OpenMic();
  if (m_ui.btnReturnMain) m_ui.btnReturnMain->SetEnabled(true);
  return 0;
}

LRESULT CMainWindow::OnStopCameraDevice(UINT, WPARAM, LPARAM, BOOL&) {
  VideoView().m_sdkWrapper.CloseCamera();
  return 0;
}

LRESULT CMainWindow::OnOutLineExit(UINT, WPARAM, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnOutLineExit", 1);
  VideoView().StopContext();
  return 0;
}

LRESULT CMainWindow::OnOutLineLogin(UINT, WPARAM, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnOutLineLogin", 1);
  VideoView().Login(false);
  return 0;
}

LRESULT CMainWindow::OnReconnServer(UINT, WPARAM, LPARAM, BOOL&) {
  CVideoViewDlg& view = VideoView();
  if (!view.m_forceOffline) return 0;
  WriteLog(L"CMainWindow::OnReconnServer", 1);
  view.m_forceOffline = false;
  view.Login(false);
  g_receiveRunning = true;
  g_stateSyncPending = true;
  g_imOffline = false;
  SetSpeaker(false, {});
  // Only what came in while away goes; the chat and the commands typed meanwhile are still sent.
  g_messageManager.ClearRawMessages();
  if (!classroom_workers::StartReceivePump(*this)) WriteLog(L"CMainWindow::OnReconnServer: the receive pump runs already", 1);
  return 0;
}

// 0: the lesson's login started, 1: the room was entered. The return button waits for the login.
LRESULT CMainWindow::OnLoginWait(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&) {
  if (m_ui.btnReturnMain) m_ui.btnReturnMain->SetEnabled(wParam != 0);
  ::SendMessageW(m_classLoginWaitDlg.GetHWND(), uMsg, wParam, lParam);
  return 0;
}

// ---- The confirmed ways out ----------------------------------------------------------------------

bool CMainWindow::BeginProgramClose(ClassPopupWnd& dialog) {
  if (m_closing) return false;  // the first way out goes on alone
  m_closing = true;
  KillAllTimers();
  m_cefChild.ShowWindow(false, false);
  ShowWindow(false, false);
  dialog.ShowWindow(false, false);
  return true;
}

LRESULT CMainWindow::OnStudentLeaveConfirmed(UINT, WPARAM, LPARAM, BOOL&) {
  if (g_userManager.GetRole() != kTeacher) {
    if (CefRefPtr<CefBrowser> browser = g_browser.get()) browser->GetMainFrame()->ExecuteJavaScript("window.setClassStatus(0);", "", 0);
  }
  switch (m_pendingAction) {
    case kReturnToStart:
      // The microphone goes back before the lesson's traffic stops, so the class hears it.
      ReleaseStudentMicrophone();
      SetControlVisible(m_ui.returnHor, false);
      SetText(m_ui.titilename, L"Vantory-学生端");
      if (!LeaveLesson(false) && m_recording) return 0;
      BringPageBack();
      LoadMainIndexPage();
      break;
    case kLogOut:
      if (!m_ui.btnReturnMain || !m_ui.btnReturnMain->IsEnabled()) return 0;  // a login is under way
      ::EnableWindow(m_hWnd, TRUE);
      SetText(m_ui.titilename, L"Vantory-学生端");
      if (StudentHoldsMicrophone()) {
        SetControlVisible(m_ui.QuestionSeats, false);
        ClassroomMessage::Queue(ClassroomMessage::Native("closemic", OwnAccount()));
        const std::wstring own = Utf8::ToWide(OwnAccount());
        SendMessage(WM_CLASS_CLOSE_MIC, reinterpret_cast<WPARAM>(own.c_str()), 0);
      }
      ReleaseStudentMicrophone();
      if (!LeaveLesson(false) && m_recording) return 0;
      BringPageBack();
      if (g_browser.get()) LoadLogoutPage();
      break;
    case kCloseProgram:
      if (!BeginProgramClose(m_classOverOrBeforeDlg)) return 0;
      if (g_uiState == 2) {
        if (StudentHoldsMicrophone()) {
          SetControlVisible(m_ui.QuestionSeats, false);
          ClassroomMessage::Queue(ClassroomMessage::Native("closemic", OwnAccount()));
        }
        ShutDownFromClassroom(kStudentQuitWaitMs);
      } else {
        ShutDownFromStartPage(kStartPageQuitMs);
      }
      break;
    default:
      break;
  }
  return 0;
}

LRESULT CMainWindow::OnTeacherLeaveConfirmed(UINT, WPARAM, LPARAM, BOOL&) {
  if (m_recording) {
    m_classRecordTipDlg.ShowBlocking();  // the pending action stays: the user may ask again
    return 0;
  }
  switch (m_pendingAction) {
    case kReturnToStart:
      SetControlVisible(m_ui.returnHor, false);
      SetText(m_ui.titilename, L"Vantory-老师端");
      LeaveLesson(false);
      BringPageBack();
      LoadMainIndexPage();
      break;
    case kLogOut:
      if (!m_ui.btnReturnMain || !m_ui.btnReturnMain->IsEnabled()) return 0;
      ::EnableWindow(m_hWnd, TRUE);
      SetText(m_ui.titilename, L"Vantory-老师端");
      if (g_uiState != 1) LeaveLesson(false);
      BringPageBack();
      if (g_browser.get()) LoadLoginPage();
      break;
    case kCloseProgram:
      if (!BeginProgramClose(m_classOverOrBeforeDlg)) return 0;
      if (g_uiState == 2) ShutDownFromClassroom(kTeacherQuitWaitMs);
      else ShutDownFromStartPage(kStartPageQuitMs);
      break;
    default:
      break;
  }
  return 0;
}

LRESULT CMainWindow::OnEndClassLeaveConfirmed(UINT, WPARAM, LPARAM, BOOL&) {
  if (m_recording) {
    m_classRecordTipDlg.ShowBlocking();
    return 0;
  }
  m_classLoginWaitDlg.ShowWindow(false, false);
  const int role = g_userManager.GetRole();
  switch (m_pendingAction) {
    case kReturnToStart:
      ::EnableWindow(m_hWnd, TRUE);
      SetControlVisible(m_ui.returnHor, false);
      SetText(m_ui.titilename, TitleForRole(role));
      LeaveLesson(true);
      BringPageBack();
      LoadMainIndexPage();
      break;
    case kLogOut:
      ::EnableWindow(m_hWnd, TRUE);
      if (!m_ui.btnReturnMain || !m_ui.btnReturnMain->IsEnabled()) return 0;
      SetText(m_ui.titilename, TitleForRole(role));
      OutputDebugStringW(L"Quit\r\n");
      if (g_uiState != 1) LeaveLesson(true);
      BringPageBack();
      if (g_browser.get()) LoadLogoutPage();
      break;
    case kCloseProgram:
      ::EnableWindow(m_hWnd, TRUE);
      if (!BeginProgramClose(m_classInDlg)) return 0;
      g_classState = 2;
      if (role == kTeacher) {
        ClassroomMessage::Queue(ClassroomMessage::Native("endclass", ""));
        StartClassStateReport(2);
      }
      ShutDownFromClassroom(kEndClassQuitWaitMs);
      break;
    default:
      break;
  }
  return 0;
}
