// Raise hand and question seats: the teacher opens and closes the raise-hand mode, students raise
// their hands, the teacher's client admits them into up to 20 seats in arrival order, and the seats
// can be cleared. The teacher's own actions change its screen directly; the commands tell the rest.
#include <string>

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

// Keeps the queue of raised hands in m_raiseHandRows and shows it in the friends list and the head
// count. A click changes this screen and queues a command; the command handlers apply what arrives
// and branch on the role. A student's request goes to the teacher's client, whose success answer
// makes the student wait for the microphone and the assistant add the same seat. Code that changes
// the rows holds m_memberLock, and helpers enter it again under their callers, which works because
// a critical section is re-entrant for the thread that owns it.
constexpr int kTeacher = 1;
constexpr int kStudent = 3;
// Tested when the teacher's client takes a request; the assistant's copy of the queue has no test
// of its own and follows the successes it receives.
constexpr size_t kMaxSeats = 20;
constexpr wchar_t kModeOpenTip[] = L"老师开启了举手模式，请同学们点击举手按钮，语音回答问题。请务必保持麦克风可用。";
constexpr wchar_t kModeClosedTip[] = L"老师关闭了举手模式，不能再举手了";

CDuiString Wide(const std::string& utf8) { return CDuiString(Utf8::ToWide(utf8)); }

void SendCommand(const char* command, const std::string& userId) {
  ClassroomMessage::Queue(ClassroomMessage::Native(command, userId));
}

// Commands carry ids in UTF-8 while the login info holds wide text, so the account is converted
// before it is sent or compared.
std::string OwnAccount() { return Utf8::FromWide(g_userManager.GetLoginInfo()[LoginInfo::kIdentifier].GetString()); }

// Compares wide ids one by one. It is the guard against double seats, since AddRaiseHandRow adds
// whatever it is given.
bool HasSeat(const std::vector<MemberListRow>& seats, const CDuiString& userId) {
  for (const MemberListRow& seat : seats)
    if (seat.userId == userId) return true;
  return false;
}

}  // namespace

// Takes no lock itself: the callers here hold m_memberLock, so the size cannot change under it.
// Three rows give "3人", and no rows give "0人".
void CMainWindow::SetRaiseHandCount() {
  if (!m_ui.RaiseHandCount) return;
  CDuiString text;
  text.Format(L"%d人", static_cast<int>(m_raiseHandRows.size()));
  m_ui.RaiseHandCount->SetText(text);
}

// Appends a seat at the end, which keeps arrival order. It tests neither for a duplicate nor for
// the seat limit; callers that admit a hand do that first.
void CMainWindow::AddRaiseHandRow(const std::string& userId, const std::string& nickname, bool speaking) {
  MemberLockScope lock(m_memberLock);
  MemberListRow seat;
  seat.userId = Wide(userId);
  seat.nickname = Wide(nickname);
  seat.value = L" ";
  seat.speaking = speaking;
  for (const MemberInfo& member : m_memberTable)
    if (member.userId == seat.userId) seat.avatar = member.avatar;  // the last such entry
  // The list hands back the row number, which has to be stored before the seat is moved into
  // m_raiseHandRows. After the move the local seat must not be read.
  if (m_ui.friends) seat.rowNumber = m_ui.friends->AddNode(seat);
  m_raiseHandRows.push_back(std::move(seat));
}

// Takes one seat out of both the list control and the stored rows; an id without a seat changes
// nothing but the numbering pass. The head count text is not refreshed here.
void CMainWindow::RemoveSeat(const CDuiString& userId) {
  MemberLockScope lock(m_memberLock);
  for (auto it = m_raiseHandRows.begin(); it != m_raiseHandRows.end(); ++it) {
    if (it->userId != userId) continue;
    if (m_ui.friends) m_ui.friends->RemoveNode(m_ui.friends->FindNode(userId));
    m_raiseHandRows.erase(it);
    // The erase invalidates the iterator, so the loop has to end here; at most one row goes per
    // call.
    break;
  }
  // Closes the gap in the stored numbers: rows 1, 2, 3, 4 without the second are left as 1, 3, 4
  // and become 1, 2, 3.
  int number = 0;
  for (MemberListRow& seat : m_raiseHandRows) seat.rowNumber = ++number;
}

// Empties the seats and keeps the speaker's seat when the speaker sat in the queue.
void CMainWindow::KeepSpeakerSeatOnly() {
  MemberLockScope lock(m_memberLock);
  const CDuiString speaker = Wide(m_speakerId);
  // Decided before anything is emptied, because the answer comes from the nodes and rows that are
  // about to go.
  bool speakerSeated = false;
  for (const MemberListRow& seat : m_raiseHandRows) {
    // The list node's microphone state takes precedence over the stored speaking flag, which
    // counts only when there is no node for the seat.
    const ListNode* node = m_ui.friends ? m_ui.friends->FindNode(seat.userId) : nullptr;
    if (seat.userId == speaker && (node ? node->GetData().micOn != 0 : seat.speaking)) speakerSeated = true;
  }
  if (m_ui.friends) m_ui.friends->RemoveAll();
  m_raiseHandRows.clear();
  std::string nickname;
  // The seat is built afresh instead of being kept, so it becomes the sole row. Without a known
  // nickname no row is added and the queue ends empty.
  if (speakerSeated && KnownNickname(m_speakerId, &nickname)) AddRaiseHandRow(m_speakerId, nickname, true);
  SetRaiseHandCount();
}

// The speaker's rows in "members" and "searchs" lose the speaking look; the microphone stays.
void CMainWindow::ShowNotSpeaking(const CDuiString& userId) {
  MemberLockScope lock(m_memberLock);
  // The search list is included only while a search is active; otherwise its place holds null and
  // the loop passes over it. The cast gives both entries the one type the braced list needs.
  for (CMembersUI* list : {m_ui.members, static_cast<CMembersUI*>(SearchActive() ? m_ui.searchs : nullptr)}) {
    if (ListNode* node = list ? list->FindNode(userId) : nullptr) list->ShowSpeaking(node, false, L"");
  }
}

// ---- Clicks -------------------------------------------------------------------------------------

void CMainWindow::OnAllowRaiseHandClick() {
  // For a student the same button is a request: nothing changes on the screen until the teacher's
  // client answers with raisehandsuccess or raisehandfail.
  if (g_userManager.GetRole() == kStudent) {
    SendCommand("applyraisehand", OwnAccount());
    return;
  }
  // A repeated click while the mode is open would otherwise add the tip line and send the command
  // again.
  if (m_raiseHandMode) return;
  AppendTipLine(kModeOpenTip);
  m_raiseHandMode = true;
  SetControlVisible(m_ui.btnAllowRaiseHand, false);
  SetControlVisible(m_ui.btnBanRaiseHand, true);
  SetControlVisible(m_ui.QuestionSeats, true);
  SendCommand("allowraisehand", "");
  ShowToast(L"已允许学生举手！");
}

void CMainWindow::OnBanRaiseHandClick() { CloseRaiseHandMode(); }

// Ends the turn and empties the seats whether or not the mode is open; the tip, the button swap
// and the command depend on m_raiseHandMode, so the class is not told twice that the mode closed.
void CMainWindow::CloseRaiseHandMode() {
  MemberLockScope lock(m_memberLock);
  ::KillTimer(m_hWnd, MainWindowTimer::kSpeakingTime);
  // Closing the mode ends the speaker's turn too: the class hears that before the mode closes.
  if (m_hasSpeaker && !m_speakerId.empty()) TakeBackMicrophone(Wide(m_speakerId));
  ShowNotSpeaking(Wide(m_speakerId));
  if (m_ui.friends) m_ui.friends->RemoveAll();
  m_raiseHandRows.clear();
  SetRaiseHandCount();
  if (m_raiseHandMode) {
    AppendTipLine(kModeClosedTip);
    m_raiseHandMode = false;
    SetControlVisible(m_ui.btnAllowRaiseHand, true);
    SetControlVisible(m_ui.btnBanRaiseHand, false);
    SetControlVisible(m_ui.QuestionSeats, false);
    SendCommand("banraisehand", "");
  }
  ShowToast(L"已禁止学生举手！");
}

// Empties this client's queue at once, then has the others do the same through
// OnClearquestionseats.
void CMainWindow::OnClearSeatsClick() {
  KeepSpeakerSeatOnly();
  SendCommand("clearquestionseats", "");
}

// ---- Received commands ----------------------------------------------------------------------------

LRESULT CMainWindow::OnApplyraisehand(UINT, WPARAM wParam, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnApplyraisehand", 1);
  const std::wstring id = CopyPeerId(wParam);
  MemberLockScope lock(m_memberLock);
  // Only the teacher's client admits, and only while the mode is open; others do not answer.
  if (g_userManager.GetRole() != kTeacher || !m_raiseHandMode) return 0;
  if (!IsKnownPeer(id, L"CMainWindow::OnApplyraisehand")) return 0;
  const std::string userId = Utf8::FromWide(id);
  // With 19 rows a request still gets the twentieth seat; with 20 it is answered by raisehandfail
  // and the queue stays as it is.
  if (m_raiseHandRows.size() >= kMaxSeats) {
    SendCommand("raisehandfail", userId);
    return 0;
  }
  // Sent for a student who already has a seat too, so a repeated request is answered again while
  // HasSeat keeps the queue at one row for that student.
  SendCommand("raisehandsuccess", userId);
  std::string nickname;
  if (!HasSeat(m_raiseHandRows, id) && KnownNickname(userId, &nickname)) AddRaiseHandRow(userId, nickname, false);
  SetRaiseHandCount();
  return 0;
}

LRESULT CMainWindow::OnRaisehandsuccess(UINT, WPARAM wParam, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnRaisehandsuccess", 1);
  const std::wstring id = CopyPeerId(wParam);
  MemberLockScope lock(m_memberLock);
  if (g_userManager.GetRole() == kStudent) {
    // A success may name another student, so only the one whose account matches changes its
    // button; an empty id matches nobody.
    if (id.empty() || Utf8::FromWide(id) != OwnAccount()) return 0;
    SetButtonFace(m_ui.btnAllowRaiseHand, false, L"f_71.png");
    ShowToast(L"已举手，等待老师给麦");
    // Remembered so that a later clearing of the seats can tell this student that the hand has
    // expired.
    m_ownHandRaised = true;
    return 0;
  }
  // The assistant mirrors the teacher's queue.
  if (!IsKnownPeer(id, L"CMainWindow::OnRaisehandsuccess")) return 0;
  std::string nickname;
  const std::string userId = Utf8::FromWide(id);
  if (!HasSeat(m_raiseHandRows, id) && KnownNickname(userId, &nickname)) AddRaiseHandRow(userId, nickname, false);
  SetRaiseHandCount();
  return 0;
}

LRESULT CMainWindow::OnRaisehandfail(UINT, WPARAM, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnRaisehandfail", 1);
  ShowToast(L"动作慢了，举手人数超过限制，稍后再试吧");
  return 0;
}

LRESULT CMainWindow::OnAllowraisehand(UINT, WPARAM, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnAllowraisehand", 1);
  // Set for every role: the ban and clear handlers read it to decide what to show.
  m_raiseHandMode = true;
  if (g_userManager.GetRole() == kStudent) {
    SetButtonFace(m_ui.btnAllowRaiseHand, true, L"f_68.png");
    ShowToast(L"现在可以举手了");
  } else {
    ShowToast(L"已允许学生举手");
  }
  SetControlVisible(m_ui.QuestionSeats, true);
  // A synchronous send, so the tip line is in the chat before this handler returns; 0 selects the
  // opening text and 1 the closing one.
  SendMessage(WM_CLASS_RAISE_HAND_TIP, 0, 0);
  return 0;
}

// The reverse of OnAllowraisehand, with the queue emptied for every role. m_raiseHandMode is
// cleared at the very end because the toast and the tip still need to know whether the mode was
// open; a second ban shows neither.
LRESULT CMainWindow::OnBanraisehand(UINT, WPARAM, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnBanraisehand", 1);
  MemberLockScope lock(m_memberLock);
  ::KillTimer(m_hWnd, MainWindowTimer::kSpeakingTime);
  if (g_userManager.GetRole() == kStudent) {
    // A speaking student gives the microphone back with the mode.
    ::SendMessageW(VideoViewWindow(), WM_CLASS_AV_CLOSE_MIC, 0, 0);
    ::SendMessageW(m_mixerDlg.GetHWND(), WM_CLASS_MIXER_MIC_OFF, 0, 0);
    SetButtonFace(m_ui.btnAllowRaiseHand, false, L"f_73.png");
    SetButtonNormalFace(m_ui.btnF2Speak, false, L"f_03.png");
    SetButtonNormalFace(m_ui.btnAutoSpeak, false, L"f_03.png");
    if (m_raiseHandMode) ShowToast(L"不能再举手了");
    m_ownHandRaised = false;
    // The student's client forgets the speaker altogether, whereas the other roles just take the
    // speaking look off the speaker's rows.
    SetSpeaker(false, {});
  } else {
    ShowNotSpeaking(Wide(m_speakerId));
  }
  if (m_ui.friends) m_ui.friends->RemoveAll();
  m_raiseHandRows.clear();
  SetRaiseHandCount();
  if (m_raiseHandMode) SendMessage(WM_CLASS_RAISE_HAND_TIP, 1, 0);
  SetControlVisible(m_ui.QuestionSeats, false);
  m_raiseHandMode = false;
  return 0;
}

LRESULT CMainWindow::OnClearquestionseats(UINT, WPARAM, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnClearquestionseats", 1);
  MemberLockScope lock(m_memberLock);
  if (g_userManager.GetRole() == kStudent) {
    // A raised hand may be raised again, unless the student speaks or the mode is closed.
    if (!IsVideoMicOn() && m_raiseHandMode) SetButtonFace(m_ui.btnAllowRaiseHand, true, L"f_68.png");
    // Tells just a student who was still waiting. One who is already speaking keeps the turn, so
    // no expiry is shown and the flag stays set.
    if (m_ownHandRaised && !IsVideoMicOn()) {
      ShowToast(L"举手已过期，请重新举手");
      m_ownHandRaised = false;
    }
  } else {
    KeepSpeakerSeatOnly();
  }
  SetRaiseHandCount();
  return 0;
}

// Values other than 0 and 1 add no line.
LRESULT CMainWindow::OnRaiseHandModeTip(UINT, WPARAM wParam, LPARAM, BOOL&) {
  if (wParam == 0) AppendTipLine(kModeOpenTip);
  else if (wParam == 1) AppendTipLine(kModeClosedTip);
  return 0;
}
