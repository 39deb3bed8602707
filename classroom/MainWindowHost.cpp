// The classroom window as the workers (IClassroomHost) and the side-panel lists (IMemberListOwner)
// see it. The worker-side members run on any thread: flags are atomics, the member table and its
// maps are read and written under m_memberLock, the state texts under m_stateTextLock; nothing here
// sends a window message or touches a control from a worker.
#include "app/Globals.h"
#include "app/ProgramFolder.h"
#include "app/text/TextConversions.h"
#include "classroom/CMainWindow.h"
#include "classroom/MemberTable.h"
#include "classroom/MemberLockScope.h"
#include "media/im/MessageManager.h"
#include "platform/cef/CefFrame.h"
#include "platform/win32/Utf8.h"
#include "shell/browser/BrowserGlobals.h"

namespace {

CDuiString Wide(const std::string& utf8) { return CDuiString(Utf8::ToWide(utf8)); }
std::string Utf8Of(const CDuiString& text) { return text.ToUtf8(); }

// A fetched head picture as a row shows it: "./res/<file>" when it lies in the program's res/.
CDuiString HeadPictureAvatar(const std::string& file) {
  if (file.empty()) return L"woman.png";
  const std::string res = CStringToAnsi(GetResFolder());
  if (!res.empty() && file.rfind(res, 0) == 0) return Wide("./res/" + file.substr(res.size()));
  return L"woman.png";
}

}  // namespace

// ---- Windows and session flags ----------------------------------------------------------------

HWND CMainWindow::MainWindowHandle() const { return m_hWnd; }
HWND CMainWindow::VideoViewHandle() const { return const_cast<CMainWindow*>(this)->VideoViewWindow(); }
HWND CMainWindow::MixerHandle() const { return m_mixerDlg.GetHWND(); }
HWND CMainWindow::PageHostHandle() const { return m_cefChild.GetHWND(); }

bool CMainWindow::IsImLoggedIn() const { return const_cast<CMainWindow*>(this)->VideoView().m_imLoggedIn.load(); }
bool CMainWindow::IsInAvRoom() const { return const_cast<CMainWindow*>(this)->VideoView().m_inAvRoom.load(); }
bool CMainWindow::IsCameraOn() const { return const_cast<CMainWindow*>(this)->VideoView().m_cameraOn.load(); }

// ---- Clock, flags, speaker, state texts ---------------------------------------------------------

int CMainWindow::ClassClock() const { return m_classSeconds; }
void CMainWindow::SetClassClock(int seconds) { m_classSeconds = seconds; }
bool CMainWindow::RaiseHandMode() const { return m_raiseHandMode; }
void CMainWindow::SetRaiseHandMode(bool on) { m_raiseHandMode = on; }
bool CMainWindow::ScreenShareOn() const { return m_screenSharing; }
bool CMainWindow::HasSpeaker() const { return m_hasSpeaker; }

std::string CMainWindow::SpeakerId() const {
  std::lock_guard<std::mutex> lock(m_stateTextLock);
  return m_nowSpeakerId;
}

void CMainWindow::SetSpeaker(bool hasSpeaker, const std::string& userId) {
  std::lock_guard<std::mutex> lock(m_stateTextLock);
  m_hasSpeaker = hasSpeaker;
  m_nowSpeakerId = hasSpeaker ? userId : std::string();
}

void CMainWindow::SetStateTexts(const std::string& cameraState, const std::string& questionSeatState) {
  std::lock_guard<std::mutex> lock(m_stateTextLock);
  m_cameraStateText = cameraState;
  m_questionSeatStateText = questionSeatState;
}

std::string CMainWindow::CameraStateText() const {
  std::lock_guard<std::mutex> lock(m_stateTextLock);
  return m_cameraStateText;
}

std::string CMainWindow::QuestionSeatStateText() const {
  std::lock_guard<std::mutex> lock(m_stateTextLock);
  return m_questionSeatStateText;
}

std::array<std::string, 4> CMainWindow::PageStateTexts() const {
  std::lock_guard<std::mutex> lock(m_stateTextLock);
  return m_pageStateTexts;
}

// ---- Members --------------------------------------------------------------------------------------

std::optional<MemberCard> CMainWindow::FindMember(const std::string& userId) const {
  MemberLockScope lock(m_memberLock);
  const MemberInfo* member = member_table::Find(m_memberTable, Wide(userId));
  if (!member) return std::nullopt;
  return MemberCard{userId, Utf8Of(member->nickname), member->sex, Utf8Of(member->headImageUrl)};
}

bool CMainWindow::MemberNeedsProfile(const std::string& userId) const {
  MemberLockScope lock(m_memberLock);
  const MemberInfo* member = member_table::Find(m_memberTable, Wide(userId));
  return !member || member->nickname.IsEmpty();
}

void CMainWindow::ApplyOnline(const OnlineMember& online) {
  MemberLockScope lock(m_memberLock);
  const CDuiString id = Wide(online.userId);
  if (online.isNew) {
    MemberInfo member;
    member.userId = id;
    member.nickname = Wide(online.nickname);
    member.sex = online.sex;
    member.headImageUrl = Wide(online.headImageUrl);
    member.avatar = HeadPictureAvatar(online.headPictureFile);
    member.platform = "pc";
    member.textAllowed = true;
    member.online = true;
    m_memberTable.push_back(std::move(member));
  }
  for (MemberInfo& member : m_memberTable) {
    if (member.userId != id) continue;
    member.online = true;
    if (member.nickname.IsEmpty()) {
      member.nickname = Wide(online.nickname);
      member.sex = online.sex;
      member.headImageUrl = Wide(online.headImageUrl);
      if (!online.headPictureFile.empty()) member.avatar = HeadPictureAvatar(online.headPictureFile);
    }
    if (online.textAllowed) member.textAllowed = *online.textAllowed;
  }
}

void CMainWindow::MarkOffline(const std::string& userId) {
  MemberLockScope lock(m_memberLock);
  const CDuiString id = Wide(userId);
  for (MemberInfo& member : m_memberTable)
    if (member.userId == id) member.online = false;
}

void CMainWindow::SetClientKind(const std::string& userId, const std::string& kind) {
  MemberLockScope lock(m_memberLock);
  m_platformByUser[userId] = kind;
  const CDuiString id = Wide(userId);
  for (MemberInfo& member : m_memberTable)
    if (member.userId == id) member.platform = kind;
}

void CMainWindow::RecordMessageTime(const std::string& sender, std::uint64_t time) {
  MemberLockScope lock(m_memberLock);
  m_messageTimes[sender] = time;
}

PictureDownloads CMainWindow::TakePictureDownloads() {
  MemberLockScope lock(m_memberLock);
  PictureDownloads taken;
  taken.swap(m_imageDownloads);
  return taken;
}

// ---- Page and chat --------------------------------------------------------------------------------

bool CMainWindow::HasReceivedChatBox() const { return m_ui.richRecv != nullptr; }

void CMainWindow::RunJavaScript(const std::string& code) {
  if (CefRefPtr<CefBrowser> browser = g_browser.get()) browser->GetMainFrame()->ExecuteJavaScript(code, "", 0);
}

// ---- Window thread ----------------------------------------------------------------------------------

CControlUI* CMainWindow::FindControl(const wchar_t* name) const {
  return const_cast<CPaintManagerUI&>(m_PaintManager).FindControl(name);
}

void CMainWindow::MarkPageHostForRelayout() { m_cefChild.m_firstLayoutPending = true; }
void CMainWindow::ClearVideoNormalLayout() { m_normalLayout = false; }

void CMainWindow::ShowVideoView() {
  if (HWND video = VideoViewWindow()) ::ShowWindow(video, SW_SHOW);
  m_cefChild.ShowVideoButtons();
}

void CMainWindow::ShowRemoteCameraView(bool show) {
  if (VideoRender* render = VideoView().m_remoteCameraRender.get())
    if (HWND view = render->GetSafeHwnd()) ::ShowWindow(view, show ? SW_SHOW : SW_HIDE);
}

void CMainWindow::ShowToast(const std::wstring& text) { ShowToast(text.c_str()); }

// ---- The side-panel lists ------------------------------------------------------------------------

HWND CMainWindow::MemberListTarget() { return m_hWnd; }

int CMainWindow::QuestionSeatCount() {
  MemberLockScope lock(m_memberLock);
  return static_cast<int>(m_raiseHandRows.size());
}

int CMainWindow::SpeakingSeconds() { return m_speakSeconds; }
void CMainWindow::ShowListToast(const wchar_t* text) { ShowToast(text); }
void CMainWindow::LockMemberLists() { EnterCriticalSection(&m_memberLock); }
void CMainWindow::UnlockMemberLists() { LeaveCriticalSection(&m_memberLock); }
