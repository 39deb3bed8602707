// Chat muting of students: the teacher's (or assistant's) click on a row's ban button, the received
// "bantext" / "allowtext", and the lesson's ban list in textconfig.ini.
#include <algorithm>
#include <string>

#include "app/Log.h"
#include "app/text/TextConversions.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/MemberLockScope.h"
#include "classroom/MemberTable.h"
#include "classroom/PeerIds.h"
#include "media/im/UserManager.h"
#include "platform/win32/Utf8.h"

namespace {

constexpr int kStudent = 3;
constexpr LPARAM kFromMemberList = 0;

void LogLine(const std::wstring& text) { WriteLog(text.c_str(), 1); }

}  // namespace

LRESULT CMainWindow::OnMemberTextBanButton(UINT, WPARAM wParam, LPARAM lParam, BOOL&) {
  const std::wstring id = CopyPeerId(wParam);
  if (id.empty()) return 0;
  if (g_userManager.GetRole() == kStudent) {
    LogLine(L"CMainWindow::OnMemberTextBanButton: refused, students mute nobody");
    return 0;
  }
  MemberLockScope lock(m_memberLock);
  bool allowed = false;
  if (lParam == kFromMemberList) {
    const MemberInfo* row = member_table::Find(m_memberRows, id);
    if (!row) return 0;  // the row went meanwhile
    allowed = row->textAllowed;
  } else {
    if (!SearchActive()) return 0;
    auto row = std::find_if(m_searchRows.begin(), m_searchRows.end(), [&](const auto& r) { return r.userId == id.c_str(); });
    if (row == m_searchRows.end()) return 0;
    allowed = row->textAllowed;
  }
  const std::string userId = Utf8::FromWide(id);
  // The search list's click is kept in the lesson's list too: both paths are one ban.
  ClassroomMessage::Queue(ClassroomMessage::Native(allowed ? "bantext" : "allowtext", userId));
  if (allowed) AddBannedStudent(userId);
  else RemoveBannedStudent(userId);
  SetMemberState(id, MemberState{std::nullopt, !allowed});
  return 0;
}

LRESULT CMainWindow::OnBantext(UINT, WPARAM wParam, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnBantext", 1);
  ApplyReceivedTextBan(CopyPeerId(wParam), true, L"CMainWindow::OnBantext");
  return 0;
}

LRESULT CMainWindow::OnAllowtext(UINT, WPARAM wParam, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnAllowtext", 1);
  ApplyReceivedTextBan(CopyPeerId(wParam), false, L"CMainWindow::OnAllowtext");
  return 0;
}

// A student shows only its own ban; the others' windows mark the member's rows.
void CMainWindow::ApplyReceivedTextBan(const std::wstring& id, bool banned, const wchar_t* handler) {
  if (!IsKnownPeer(id, handler)) return;
  MemberLockScope lock(m_memberLock);
  if (banned) AddBannedStudent(Utf8::FromWide(id));
  else RemoveBannedStudent(Utf8::FromWide(id));
  if (g_userManager.GetRole() == kStudent) {
    if (id == g_userManager.GetUserId().GetString() && m_textAllowed == banned) {
      m_textAllowed = !banned;
      ShowToast(banned ? L"你已被老师禁言" : L"你已被老师解除禁言");
    }
    return;
  }
  SetMemberState(id, MemberState{std::nullopt, !banned});
}

void CMainWindow::AddBannedStudent(const std::string& userId) {
  if (!m_textBans) {
    LogLine(L"CMainWindow::AddBannedStudent: the lesson has no date; the ban of " + WidenString(userId) + L" is not kept");
    return;
  }
  m_textBans->Add(userId);
}

void CMainWindow::RemoveBannedStudent(const std::string& userId) {
  if (m_textBans) m_textBans->Remove(userId);
}

void CMainWindow::ApplyStoredBans() {
  if (!m_textBans) return;
  const std::vector<std::string> ids = m_textBans->Load();
  if (g_userManager.GetRole() == kStudent) {
    const std::string own = Utf8::FromWide(g_userManager.GetUserId().GetString());
    if (std::find(ids.begin(), ids.end(), own) != ids.end()) m_textAllowed = false;
    return;
  }
  MemberLockScope lock(m_memberLock);
  for (const std::string& id : ids) SetMemberState(CDuiString(Utf8::ToWide(id)), MemberState{std::nullopt, false});
}
