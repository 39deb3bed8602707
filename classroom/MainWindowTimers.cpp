// The classroom window's timers: clocks, live lists, the chat input's growth, the speed texts and
// the blinking music button. Every tick runs on the window thread and tests its own conditions
// (UI state, login, class state, the lesson's role), so the timers cost nothing outside the class.
#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "app/Log.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassTimeText.h"
#include "classroom/MainWindowTimerIds.h"
#include "classroom/MemberLockScope.h"
#include "classroom/WindowMessages.h"
#include "dialogs/ToastTimer.h"
#include "media/im/UserManager.h"

namespace {

constexpr int kTeacher = 1;
constexpr int kAssistant = 2;
constexpr int kStudent = 3;
// The width a class-time label may take when its size is estimated.
constexpr SIZE kClassTimeAvailable{400, 41};

template <typename... Args>
std::wstring Format(const wchar_t* format, Args... args) {
  wchar_t text[64];
  std::swprintf(text, sizeof text / sizeof text[0], format, args...);
  return text;
}

void SetTextIfChanged(CControlUI* label, const std::wstring& text) {
  if (label && label->GetText() != text.c_str()) label->SetText(text.c_str());
}

void SetButtonImages(CButtonUI* button, LPCTSTR normal, LPCTSTR hot, LPCTSTR pushed) {
  if (!button) return;
  button->SetNormalImage(normal);
  button->SetHotImage(hot);
  if (pushed) button->SetPushedImage(pushed);
}

}  // namespace

int CMainWindow::SendEditHeightForLines(int lines) {
  if (lines <= 1) return 32;
  if (lines == 2) return 50;
  return 68;
}

LRESULT CMainWindow::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL&) {
  const int role = g_userManager.GetRole();
  switch (wParam) {
    case MainWindowTimer::kToast:
      ToastTimer::OnTimer(m_tipDlg, m_hWnd, wParam);
      break;
    case MainWindowTimer::kClassClock:
      TickClassClock();
      break;
    case MainWindowTimer::kSpeakingTime:
      if (g_classState == 1) {
        MemberLockScope lock(m_memberLock);
        TickSpeakingTime();
      }
      break;
    case MainWindowTimer::kMemberSearch:
      if (m_searchFocused) {
        MemberLockScope lock(m_memberLock);
        TickMemberSearch();
      }
      break;
    case MainWindowTimer::kMemberRefresh:
      // A student's lists are never rebuilt; teachers and assistants keep theirs in step.
      if (g_uiState == 2 && IsImLoggedIn() && role != kStudent) {
        MemberLockScope lock(m_memberLock);
        TickMemberRefresh();
      }
      break;
    case MainWindowTimer::kSendEditHeight:
      TickSendEditHeight();
      break;
    case MainWindowTimer::kCountdown:
      TickCountdown();
      break;
    case MainWindowTimer::kF2SpeakEnd:
      TickF2SpeakEnd();
      break;
    case MainWindowTimer::kSpeedTexts:
      TickSpeedTexts();
      break;
    case MainWindowTimer::kTeacherPresence:
      if (g_uiState == 2 && IsImLoggedIn() && role == kStudent) TickTeacherPresence();
      break;
    case MainWindowTimer::kMusicBlink:
      TickMusicBlink();
      break;
    case MainWindowTimer::kRecordingClock:
      TickRecordingClock();
      break;
    case MainWindowTimer::kCloseStep:
    case MainWindowTimer::kQuitWatchdog:
      OnCloseTimer(wParam);
      break;
    case MainWindowTimer::kScreenShareAnnounce:
      AnnounceScreenShare();
      break;
    default:
      break;  // the video view's timers and ids nobody knows
  }
  return 0;
}

void CMainWindow::SetClassTimeText(const std::wstring& text, bool alwaysClassLabel) {
  if (alwaysClassLabel && m_ui.Class) m_ui.Class->SetText(text.c_str());
  const bool assistant = g_userManager.GetRole() == kAssistant;
  CControlUI* label = assistant ? m_ui.AssClass : m_ui.Class;
  CControlUI* container = assistant ? m_ui.AssClassLayout : m_ui.ClassLayout;
  if (!label) return;
  label->SetText(text.c_str());
  // The container shrinks or grows with the text.
  if (container) container->SetMaxWidth(label->EstimateSize(kClassTimeAvailable).cx);
}

void CMainWindow::TickClassClock() {
  ++m_classSeconds;
  if (m_classSeconds % 60 == 0 && g_classState == 1) SetClassTimeText(FormatClassMinutes(m_classSeconds), false);
}

void CMainWindow::TickCountdown() {
  --m_secondsToStart;
  if (m_secondsToStart % 60 != 0) return;
  SetClassTimeText(FormatClassTime(m_secondsToStart, m_courseLength), true);
}

void CMainWindow::TickSendEditHeight() {
  if (!m_ui.sendeditlayout || !m_ui.richSend) return;
  const int height = SendEditHeightForLines(m_ui.richSend->GetLineCount());
  if (height == m_ui.sendeditlayout->GetFixedHeight()) return;
  m_ui.sendeditlayout->SetFixedHeight(height);
  m_ui.richSend->SetFocus();
}

void CMainWindow::TickF2SpeakEnd() {
  const int remembered = m_lastF2PressCount + 1;
  // No F2 message since the previous tick: the key was let go.
  if (g_speakMode == 2 && remembered > m_f2PressCount && IsVideoMicOn()) {
    SetVideoMicOn(false);
    OutputDebugStringW(L"Speak End-------------------------------------------------------------\r\n");
    if (m_mixerDlg.m_micEnabled) {
      CloseRoomMic();
      const wchar_t* image = g_userManager.GetRole() == kStudent ? L"f_33.png" : L"1-3.png";
      SetButtonImages(m_ui.btnF2Speak, image, image, nullptr);
    }
    m_f2PressCount = 0;
  }
  m_lastF2PressCount = m_f2PressCount;
}

void CMainWindow::TickSpeedTexts() {
  SetTextIfChanged(m_wlanSpeedDlg.upSpeedLabel, CWlanSpeedDlg::SpeedText(g_upSpeedKB.load()));
  SetTextIfChanged(m_wlanSpeedDlg.downSpeedLabel, CWlanSpeedDlg::SpeedText(g_downSpeedKB.load()));
}

void CMainWindow::TickTeacherPresence() {
  int teachers = 0;
  {
    MemberLockScope lock(m_memberLock);
    teachers = CountPresentTeachers();
  }
  // Sent outside the member lock: its handler takes the lock itself.
  if (teachers == 0 && m_ui.QuestionSeats && m_ui.QuestionSeats->IsVisible()) {
    SendMessage(WM_CLASS_BAN_RAISE_HAND, 0, 0);
    WriteLog(L"CMainWindow::OnTimer ->UPDATETEACHERSTATE Teacher OutLine", 1);
  }
  SetTextIfChanged(m_ui.speakcount, Format(L"(%d人)", teachers));
}

void CMainWindow::TickMusicBlink() {
  const int role = g_userManager.GetRole();
  CButtonUI* button = role == kTeacher ? m_ui.btnStopPlayMusic : role == kAssistant ? m_ui.btnStopAssPlayMusic : nullptr;
  if (m_blinkPhase == 0) SetButtonImages(button, L"4-3.png", L"4-4.png", L"4-4.png");
  else SetButtonImages(button, L"4-5.png", L"4-6.png", L"4-6.png");
  m_blinkPhase = 1 - m_blinkPhase;
}

void CMainWindow::TickRecordingClock() {
  ++m_recordSeconds;
  const std::wstring text =
      Format(L"%02d:%02d:%02d", m_recordSeconds / 3600, (m_recordSeconds % 3600) / 60, m_recordSeconds % 60);
  CControlUI* label = g_userManager.GetRole() == kTeacher ? m_ui.recordTimeText : m_ui.recordTimeTextAss;
  if (label) label->SetText(text.c_str());
}
