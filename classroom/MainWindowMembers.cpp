// The member table and the three side lists: filling, de-duplicating and rebuilding the rows, the
// member search, and one place that changes a member's microphone or chat state everywhere.
// Every function here holds m_memberLock (recursive) while it reads or changes the table, the row
// copies or the lists.
#include <string>

#include "app/Globals.h"
#include "classroom/CMainWindow.h"
#include "classroom/MemberLockScope.h"
#include "classroom/MemberTable.h"
#include "classroom/TeacherPresence.h"
#include "media/im/UserManager.h"
#include "platform/win32/Utf8.h"

namespace {

constexpr int kStudent = 3;

CDuiString Wide(const std::string& utf8) { return CDuiString(Utf8::ToWide(utf8)); }

CDuiString SecondsText(int seconds) {
  CDuiString text;
  text.Format(L"%ds", seconds);
  return text;
}

void Show(CControlUI* control, bool visible) {
  if (control) control->SetVisible(visible);
}

template <class Row>
Row* FindRow(std::vector<Row>& rows, const CDuiString& userId) {
  for (Row& row : rows)
    if (row.userId == userId) return &row;
  return nullptr;
}

}  // namespace

bool CMainWindow::SearchActive() const { return m_ui.searchedit && !m_ui.searchedit->GetText().IsEmpty(); }

void CMainWindow::InitRaiseHandList() {
  MemberLockScope lock(m_memberLock);
  if (!m_ui.friends) return;
  m_raiseHandRows.clear();
  m_ui.friends->RemoveAll();
}

void CMainWindow::InitMemberList() {
  MemberLockScope lock(m_memberLock);
  if (!m_ui.members) return;
  m_memberRows.clear();
  m_ui.members->RemoveAll();
  for (const KnownUser& user : g_userManager.GetKnownUsers()) AddMemberListRow(user.identifier, user.nickname);
}

void CMainWindow::InitSearchList() {
  MemberLockScope lock(m_memberLock);
  if (!m_ui.searchs) return;
  m_searchRows.clear();
  m_ui.searchs->RemoveAll();
}

void CMainWindow::AddMemberListRow(const std::string& userId, const std::string& nickname) {
  MemberLockScope lock(m_memberLock);
  MemberInfo row;
  row.userId = Wide(userId);
  row.nickname = Wide(nickname);
  row.avatar = L"woman.png";
  if (const MemberInfo* member = member_table::Find(m_memberTable, row.userId)) row.avatar = member->avatar;
  row.online = true;
  if (m_ui.members) row.rowNumber = m_ui.members->AddNode(row);
  m_memberRows.push_back(std::move(row));
}

void CMainWindow::AddSearchListRow(const CDuiString& userId, const CDuiString& nickname, bool speaking,
                                   bool textAllowed) {
  MemberLockScope lock(m_memberLock);
  MemberListRow row;
  row.userId = userId;
  row.nickname = nickname;
  row.speaking = speaking;
  row.textAllowed = textAllowed;
  if (const MemberInfo* member = member_table::Find(m_memberTable, userId)) row.avatar = member->avatar;
  if (m_ui.searchs) row.rowNumber = m_ui.searchs->AddNode(row);
  m_searchRows.push_back(std::move(row));
}

void CMainWindow::OnSerachbarTextClick() {
  if (!SearchActive()) return;
  m_ui.searchedit->SetText(L"");
  m_ui.searchedit->SetFocus();
  Show(m_ui.serachbarText, false);
  Show(m_ui.serachbar, true);
}

void CMainWindow::RemoveDuplicateMembers() {
  MemberLockScope lock(m_memberLock);
  member_table::RemoveDuplicates(m_memberTable);
}

void CMainWindow::RebuildMemberList() {
  MemberLockScope lock(m_memberLock);
  std::vector<MemberInfo> prepared;
  for (const MemberInfo& member : m_memberTable) {
    if (!member.online) continue;
    MemberInfo row = member;
    const MemberInfo* shown = member_table::Find(m_memberRows, member.userId);
    const MemberInfo& state = shown ? *shown : member;
    row.rowNumber = state.rowNumber;
    row.textAllowed = state.textAllowed;
    row.useTime = state.useTime;
    row.speaking = g_classState == 1 && state.speaking;
    prepared.push_back(std::move(row));
  }
  bool same = prepared.size() == m_memberRows.size();
  for (size_t i = 0; same && i < prepared.size(); ++i) same = prepared[i].userId == m_memberRows[i].userId;
  if (same) return;

  // The selected member and the scroll position survive the rebuild; the selection is found again
  // by its user id.
  CDuiString selected;
  SIZE scroll{0, 0};
  if (m_ui.members) {
    if (const ListNode* node = CNodeListUI::NodeOf(m_ui.members->GetItemAt(m_ui.members->GetCurSel())))
      selected = node->GetData().userId;
    scroll = m_ui.members->GetScrollPos();
    m_ui.members->RemoveAll();
  }
  m_memberRows.clear();
  for (MemberInfo& row : prepared) {
    if (m_ui.members) row.rowNumber = m_ui.members->AddNode(row);
    m_memberRows.push_back(std::move(row));
  }
  if (!m_ui.members) return;
  if (!selected.IsEmpty()) {
    if (const MemberInfo* row = member_table::Find(m_memberRows, selected)) m_ui.members->SelectItem(row->rowNumber - 1);
  }
  m_ui.members->SetScrollPos(scroll);
}

// ---- Timers ------------------------------------------------------------------------------------

void CMainWindow::TickSpeakingTime() {
  MemberLockScope lock(m_memberLock);
  ++m_speakSeconds;
  const CDuiString text = SecondsText(m_speakSeconds);
  const CDuiString speaker = Wide(m_speakerId);
  if (m_ui.members) {
    ListNode* node = m_ui.members->FindNode(speaker);
    if (node && node->GetData().micOn) m_ui.members->SetUseTime(node, text);
  }
  if (m_ui.friends) m_ui.friends->SetUseTime(m_ui.friends->FindNode(speaker), text);
  const int role = g_userManager.GetRole();
  if ((role == 1 || role == 2) && SearchActive() && m_ui.searchs) {
    if (ListNode* node = m_ui.searchs->FindNode(speaker)) m_ui.searchs->ShowSpeaking(node, node->GetData().micOn, text);
  }
}

void CMainWindow::TickMemberSearch() {
  MemberLockScope lock(m_memberLock);
  const bool searched = !m_lastSearchText.empty();
  Show(m_ui.serachbar, !searched);
  Show(m_ui.serachbarText, searched);
  if (!m_ui.searchedit) return;
  const std::wstring text = m_ui.searchedit->GetText().str();
  if (text != m_lastSearchText) ApplySearch(text);
  m_lastSearchText = text;
  m_ui.searchedit->SetSel(static_cast<int>(text.size()), static_cast<int>(text.size()));
  m_ui.searchedit->SetFocus();
}

void CMainWindow::ApplySearch(const std::wstring& text) {
  MemberLockScope lock(m_memberLock);
  if (m_ui.searchs) m_ui.searchs->RemoveAll();
  m_searchRows.clear();
  Show(m_ui.searchs, !text.empty());
  Show(m_ui.members, text.empty());
  if (text.empty()) return;
  for (const MemberInfo& row : m_memberRows) {
    if (row.nickname.str().find(text) != std::wstring::npos)
      AddSearchListRow(row.userId, row.nickname, row.speaking, row.textAllowed);
  }
}

void CMainWindow::TickMemberRefresh() {
  MemberLockScope lock(m_memberLock);
  const bool sendFocused = m_ui.richSend && m_PaintManager.GetFocus() == m_ui.richSend;
  RemoveDuplicateMembers();
  RebuildMemberList();
  if (SearchActive()) ApplySearch(m_ui.searchedit->GetText().str());
  // The seats follow the queue when they went apart.
  bool seatsMatch = m_ui.friends && m_ui.friends->GetRoot()->GetChildCount() == static_cast<int>(m_raiseHandRows.size());
  for (size_t i = 0; seatsMatch && i < m_raiseHandRows.size(); ++i) {
    const ListNode* node = m_ui.friends->GetRoot()->GetChild(static_cast<int>(i));
    seatsMatch = node && node->GetData().userId == m_raiseHandRows[i].userId;
  }
  if (m_ui.friends && !seatsMatch) {
    std::vector<MemberListRow> seats = std::move(m_raiseHandRows);
    m_raiseHandRows.clear();
    m_ui.friends->RemoveAll();
    for (MemberListRow& seat : seats) {
      seat.rowNumber = m_ui.friends->AddNode(seat);
      m_raiseHandRows.push_back(std::move(seat));
    }
  }
  // The teacher takes the microphone back from a speaker who left.
  if (g_userManager.GetRole() == 1 && m_hasSpeaker && !m_speakerId.empty()) {
    const MemberInfo* speaker = member_table::Find(m_memberTable, Wide(m_speakerId));
    if (!speaker || !speaker->online) TakeBackMicrophone(Wide(m_speakerId));
  }
  if (m_ui.btnMember) {
    CDuiString text;
    text.Format(L"成员(%d)", static_cast<int>(m_memberRows.size()));
    m_ui.btnMember->SetText(text);
  }
  SetRaiseHandCount();
  if (sendFocused && m_PaintManager.GetFocus() != m_ui.richSend && !SearchActive()) m_ui.richSend->SetFocus();
}

int CMainWindow::CountPresentTeachers() {
  MemberLockScope lock(m_memberLock);
  RemoveDuplicateMembers();
  int teachers = 0;
  for (const MemberInfo& member : m_memberTable) {
    if (CountsAsPresentTeacher(Utf8::FromWide(member.userId.str()), member.online)) ++teachers;
  }
  return teachers;
}

// ---- One member's state everywhere ------------------------------------------------------------

void CMainWindow::SetMemberState(const CDuiString& userId, const MemberState& state) {
  MemberLockScope lock(m_memberLock);
  const CDuiString time = state.speaking.value_or(false) ? SecondsText(m_speakSeconds) : CDuiString();
  auto apply = [&](auto& record) {
    if (state.speaking) record.speaking = *state.speaking;
    if (state.textAllowed) record.textAllowed = *state.textAllowed;
  };
  for (MemberInfo& member : m_memberTable)
    if (member.userId == userId) apply(member);
  if (MemberInfo* row = FindRow(m_memberRows, userId)) apply(*row);
  if (MemberListRow* row = FindRow(m_searchRows, userId)) apply(*row);
  if (MemberListRow* seat = FindRow(m_raiseHandRows, userId); seat && state.speaking) seat->speaking = *state.speaking;

  for (CMembersUI* list : {m_ui.members, static_cast<CMembersUI*>(m_ui.searchs)}) {
    ListNode* node = list ? list->FindNode(userId) : nullptr;
    if (!node) continue;
    if (state.speaking) list->ShowSpeaking(node, *state.speaking, time);
    if (state.textAllowed) list->ShowTextAllowed(node, *state.textAllowed);
  }
  if (m_ui.friends && state.speaking) {
    if (ListNode* seat = m_ui.friends->FindNode(userId)) m_ui.friends->ShowSpeaking(seat, *state.speaking, time);
  }
}

MemberInfo* CMainWindow::EnsureMemberRow(const CDuiString& userId) {
  MemberLockScope lock(m_memberLock);
  if (MemberInfo* row = FindRow(m_memberRows, userId)) return row;
  const MemberInfo* member = member_table::Find(m_memberTable, userId);
  if (!member || g_userManager.GetRole() == kStudent) return nullptr;
  MemberInfo row = *member;
  if (m_ui.members) row.rowNumber = m_ui.members->AddNode(row);
  m_memberRows.push_back(std::move(row));
  return &m_memberRows.back();
}

std::vector<std::string> CMainWindow::MemberTableIds() {
  MemberLockScope lock(m_memberLock);
  std::vector<std::string> ids;
  ids.reserve(m_memberTable.size());
  for (const MemberInfo& member : m_memberTable) ids.push_back(Utf8::FromWide(member.userId.str()));
  return ids;
}

void CMainWindow::ResetSpeakingMemberRow() {
  MemberLockScope lock(m_memberLock);
  ShowNotSpeaking(Wide(m_speakerId));
}
