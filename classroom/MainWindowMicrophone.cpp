// Giving and taking the microphone: one member speaks at a time. The teacher (or an assistant)
// gives it from a member row, a search row or a question seat and takes it back the same way; a
// speaking student gives it back from its own seat. Each change goes to the class as "openmic" /
// "closemic"; every client updates its rows on receipt, and the target student opens or closes its
// own microphone.
#include <string>

#include "app/Globals.h"
#include "app/Log.h"
#include "classroom/ButtonFaces.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/ControlGeometry.h"
#include "classroom/MainWindowTimerIds.h"
#include "classroom/MemberLockScope.h"
#include "classroom/MemberTable.h"
#include "classroom/PeerIds.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"
#include "platform/win32/Utf8.h"

namespace {

constexpr int kStudent = 3;
constexpr LPARAM kFromMembers = 1;
constexpr LPARAM kFromSeats = 2;

CDuiString Wide(const std::string& utf8) { return CDuiString(Utf8::ToWide(utf8)); }

void SendCommand(const char* command, const CDuiString& userId) {
  ClassroomMessage::Queue(ClassroomMessage::Native(command, userId.ToUtf8()));
}

std::wstring OwnAccount() { return g_userManager.GetLoginInfo()[LoginInfo::kIdentifier].GetString(); }

int ChildIndex(const CNodeListUI* list, const std::wstring& userId) {
  if (!list) return -1;
  const ListNode* root = list->GetRoot();
  for (int i = 0; i < root->GetChildCount(); ++i)
    if (root->GetChild(i)->GetData().userId == userId.c_str()) return i;
  return -1;
}

void LogRefusal(const std::wstring& what) { WriteLog((L"CMainWindow::OnMemberMicButton: " + what).c_str(), 1); }

}  // namespace

bool CMainWindow::StudentHoldsMicrophone() const { return m_ui.btnF2Speak && m_ui.btnF2Speak->IsEnabled(); }

// ---- The teacher's side: give and take back -------------------------------------------------------

void CMainWindow::GiveMicrophone(const CDuiString& userId) {
  MemberLockScope lock(m_memberLock);
  SetSpeaker(true, userId.ToUtf8());
  // One speaker at a time: whoever speaks now gives it back first, and the class hears that first.
  std::vector<CDuiString> speaking;
  for (const MemberInfo& row : m_memberRows)
    if (row.speaking && row.userId != userId) speaking.push_back(row.userId);
  for (const MemberListRow& seat : m_raiseHandRows) {
    bool listed = false;
    for (const CDuiString& id : speaking) listed = listed || id == seat.userId;
    if (seat.speaking && seat.userId != userId && !listed) speaking.push_back(seat.userId);
  }
  for (const CDuiString& id : speaking) {
    SetMemberState(id, MemberState{false, std::nullopt});
    SendCommand("closemic", id);
    ::KillTimer(m_hWnd, MainWindowTimer::kSpeakingTime);
    RemoveSeat(id);
  }
  m_speakSeconds = 0;
  SetMemberState(userId, MemberState{true, std::nullopt});
  ::SetTimer(m_hWnd, MainWindowTimer::kSpeakingTime, 1000, nullptr);
  SendCommand("openmic", userId);
  bool seated = false;
  for (const MemberListRow& seat : m_raiseHandRows) seated = seated || seat.userId == userId;
  std::string nickname;
  if (!seated) {
    SetControlVisible(m_ui.QuestionSeats, true);
    if (KnownNickname(userId.ToUtf8(), &nickname)) AddRaiseHandRow(userId.ToUtf8(), nickname, true);
  }
  m_speakerId = userId.ToUtf8();
  SetRaiseHandCount();
}

void CMainWindow::TakeBackMicrophone(const CDuiString& userId) {
  MemberLockScope lock(m_memberLock);
  SetSpeaker(false, {});
  SetMemberState(userId, MemberState{false, std::nullopt});
  SendCommand("closemic", userId);
  ::KillTimer(m_hWnd, MainWindowTimer::kSpeakingTime);
  RemoveSeat(userId);
  if (!m_raiseHandMode) SetControlVisible(m_ui.QuestionSeats, false);
  SetRaiseHandCount();
}

// The own microphone closed, the speak buttons ended, the raise-hand button back to its state.
void CMainWindow::StudentLeavesOwnMicrophone() {
  ::SendMessageW(VideoViewWindow(), WM_CLASS_AV_CLOSE_MIC, 0, 0);
  ::SendMessageW(m_mixerDlg.GetHWND(), WM_CLASS_MIXER_MIC_OFF, 0, 0);
  SetButtonNormalFace(m_ui.btnF2Speak, false, L"f_03.png");
  SetButtonNormalFace(m_ui.btnAutoSpeak, false, L"f_03.png");
  if (m_raiseHandMode) SetButtonFace(m_ui.btnAllowRaiseHand, true, L"f_68.png");
  else SetButtonFace(m_ui.btnAllowRaiseHand, false, L"f_73.png");
  ShowToast(L"发言结束，已成功下麦");
  ::KillTimer(m_hWnd, MainWindowTimer::kSpeakingTime);
  m_ownHandRaised = false;
}

// ---- Row clicks -------------------------------------------------------------------------------------

LRESULT CMainWindow::OnMemberMicButton(UINT, WPARAM wParam, LPARAM lParam, BOOL&) {
  const std::wstring id = CopyPeerId(wParam);  // the row may go while this runs
  if (id.empty() || g_classState != 1) return 0;
  MemberLockScope lock(m_memberLock);
  if (g_userManager.GetRole() == kStudent) {
    // A student gives nobody the microphone: only its own seat's "下麦" acts.
    if (lParam != kFromSeats || id != OwnAccount()) {
      LogRefusal(L"refused, a student acts only on its own seat");
      return 0;
    }
    ToggleRaiseHandListMic(ChildIndex(m_ui.friends, id));
    return 0;
  }
  if (lParam == kFromMembers) {
    ToggleMemberListMic(ChildIndex(m_ui.members, id));
  } else if (lParam == kFromSeats) {
    if (EnsureMemberRow(id)) ToggleRaiseHandListMic(ChildIndex(m_ui.friends, id));
  } else {
    ToggleSearchListMic(ChildIndex(m_ui.searchs, id));
  }
  SetRaiseHandCount();
  return 0;
}

void CMainWindow::ToggleMemberListMic(int index) {
  MemberLockScope lock(m_memberLock);
  const ListNode* node = m_ui.members ? m_ui.members->GetRoot()->GetChild(index) : nullptr;
  if (!node) return;
  const CDuiString id = node->GetData().userId;
  if (node->GetData().micOn) TakeBackMicrophone(id);
  else GiveMicrophone(id);
}

void CMainWindow::ToggleSearchListMic(int index) {
  MemberLockScope lock(m_memberLock);
  const ListNode* node = m_ui.searchs ? m_ui.searchs->GetRoot()->GetChild(index) : nullptr;
  if (!node) return;
  const CDuiString id = node->GetData().userId;
  if (node->GetData().micOn) TakeBackMicrophone(id);
  else GiveMicrophone(id);
}

void CMainWindow::ToggleRaiseHandListMic(int index) {
  MemberLockScope lock(m_memberLock);
  const ListNode* node = m_ui.friends ? m_ui.friends->GetRoot()->GetChild(index) : nullptr;
  if (!node) return;
  const CDuiString id = node->GetData().userId;
  const bool own = id == OwnAccount().c_str();
  if (!node->GetData().micOn) {
    if (g_userManager.GetRole() != kStudent) GiveMicrophone(id);
    return;
  }
  TakeBackMicrophone(id);
  if (own) m_ownHandRaised = false;
  if (g_userManager.GetRole() == kStudent && own && StudentHoldsMicrophone()) StudentLeavesOwnMicrophone();
}

// ---- Received commands ------------------------------------------------------------------------------

LRESULT CMainWindow::OnOpenmic(UINT, WPARAM wParam, LPARAM, BOOL&) {
  const std::wstring id = CopyPeerId(wParam);
  WriteLog((L"CMainWindow::OnOpenmic " + id.substr(0, 64)).c_str(), 1);
  if (!IsKnownPeer(id, L"CMainWindow::OnOpenmic")) return 0;
  MemberLockScope lock(m_memberLock);
  SetSpeaker(true, Utf8::FromWide(id));
  const bool own = id == OwnAccount();
  if (g_userManager.GetRole() == kStudent) {
    if (own) {
      if (g_speakMode == 1) ::SendMessageW(VideoViewWindow(), WM_CLASS_AV_OPEN_MIC, 0, 0);
      SetButtonNormalFace(m_ui.btnF2Speak, true, L"f_33.png");
      SetButtonNormalFace(m_ui.btnAutoSpeak, true, L"f_25.png");
      ShowToast(L"老师已给麦，可以发言");
      ::SendMessageW(m_mixerDlg.GetHWND(), WM_CLASS_MIXER_MIC_ON, 0, 0);
    } else if (StudentHoldsMicrophone()) {
      // The one-speaker rule on the listener's side: the flags follow the close (3352, the mixer).
      ::SendMessageW(VideoViewWindow(), WM_CLASS_AV_CLOSE_MIC, 0, 0);
      ::SendMessageW(m_mixerDlg.GetHWND(), WM_CLASS_MIXER_MIC_OFF, 0, 0);
      SetButtonNormalFace(m_ui.btnF2Speak, false, L"f_03.png");
      SetButtonNormalFace(m_ui.btnAutoSpeak, false, L"f_03.png");
    }
  } else {
    EnsureMemberRow(id);
  }
  // Somebody else who still shows speaking here stops showing it.
  if (!m_speakerId.empty() && Wide(m_speakerId) != id.c_str()) {
    SetMemberState(Wide(m_speakerId), MemberState{false, std::nullopt});
    RemoveSeat(Wide(m_speakerId));
  }
  m_speakSeconds = 0;
  bool seated = false;
  for (const MemberListRow& seat : m_raiseHandRows) seated = seated || seat.userId == id.c_str();
  std::string nickname;
  if (!seated && KnownNickname(Utf8::FromWide(id), &nickname)) AddRaiseHandRow(Utf8::FromWide(id), nickname, true);
  SetMemberState(id, MemberState{true, std::nullopt});
  SetControlVisible(m_ui.QuestionSeats, true);
  ::SetTimer(m_hWnd, MainWindowTimer::kSpeakingTime, 1000, nullptr);
  m_speakerId = Utf8::FromWide(id);
  SetRaiseHandCount();
  return 0;
}

LRESULT CMainWindow::OnClosemic(UINT, WPARAM wParam, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnClosemic", 1);
  const std::wstring id = CopyPeerId(wParam);
  if (id.empty()) return 0;
  MemberLockScope lock(m_memberLock);
  const bool own = id == OwnAccount();
  if (g_userManager.GetRole() == kStudent && own) {
    StudentLeavesOwnMicrophone();
    if (!m_raiseHandMode) SetControlVisible(m_ui.QuestionSeats, false);
  }
  // Only the speaker's close changes the rows: a close for anybody else leaves the speaker speaking.
  if (m_speakerId.empty() || Wide(m_speakerId) != id.c_str()) {
    WriteLog(L"CMainWindow::OnClosemic: not the speaker; nothing changes", 1);
    return 0;
  }
  SetMemberState(id, MemberState{false, std::nullopt});
  ::KillTimer(m_hWnd, MainWindowTimer::kSpeakingTime);
  RemoveSeat(id);
  SetRaiseHandCount();
  if (!m_raiseHandMode) SetControlVisible(m_ui.QuestionSeats, false);
  SetSpeaker(false, {});
  return 0;
}

void CMainWindow::OnF2SpeakClick() {
  if (g_speakMode != 2 || !m_mixerDlg.m_micEnabled) return;
  g_speakMode = 1;
  SetControlVisible(m_ui.btnF2Speak, false);
  SetControlVisible(m_ui.btnAutoSpeak, true);
  const int result = VideoView().m_sdkWrapper.OpenMic();
  // The flag says what the room did, not what was asked.
  if (result == 0) SetVideoMicOn(true);
  else WriteLog((L"CMainWindow::OnF2SpeakClick: the microphone did not open, code " + std::to_wstring(result)).c_str(), 1);
}

void CMainWindow::CloseMicIfOpen() {
  if (!IsVideoMicOn()) return;
  CloseRoomMic();
  SetVideoMicOn(false);
}
