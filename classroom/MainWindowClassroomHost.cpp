/*
 * Answers the classroom interface by passing each call on to the main window, its child windows or
 * the shared message manager and browser. It keeps no state besides the reference to the window,
 * so values are read afresh at each call and the window has to outlive the object. Questions it
 * has no source for get a neutral answer, such as false, an empty text or no member, and most of
 * these also report their name through LogNotBuiltYet. Callers must therefore not read such an
 * answer as a fact about the class.
 */
#include "classroom/MainWindowClassroomHost.h"

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"
#include "media/im/MessageManager.h"
#include "platform/cef/CefFrame.h"
#include "shell/browser/BrowserGlobals.h"

HWND MainWindowClassroomHost::MainWindowHandle() const { return window_.GetHWND(); }
// The handles are fetched at each call and not cached, so a window created later is found; callers
// have to expect null before that.
HWND MainWindowClassroomHost::VideoViewHandle() const { return window_.VideoViewWindow(); }
HWND MainWindowClassroomHost::MixerHandle() const { return window_.m_mixerDlg.GetHWND(); }
HWND MainWindowClassroomHost::PageHostHandle() const { return window_.m_cefChild.GetHWND(); }

bool MainWindowClassroomHost::IsImLoggedIn() const { return window_.IsImLoggedIn(); }

// Without flags from the message manager the answer is no. The flag is atomic, so reading it needs
// no lock.
bool MainWindowClassroomHost::IsInAvRoom() const {
  const auto flags = g_messageManager.GetVideoViewFlags();
  return flags && flags->inAvRoom.load();
}

bool MainWindowClassroomHost::IsCameraOn() const {
  LogNotBuiltYet(L"MainWindowClassroomHost::IsCameraOn");
  return false;
}

// Reads and writes the same counter that OnBeginclass sets to zero, so a value set here moves the
// window's own class clock.
int MainWindowClassroomHost::ClassClock() const { return window_.m_classSeconds; }
void MainWindowClassroomHost::SetClassClock(int seconds) { window_.m_classSeconds = seconds; }

bool MainWindowClassroomHost::RaiseHandMode() const {
  LogNotBuiltYet(L"MainWindowClassroomHost::RaiseHandMode");
  return false;
}
void MainWindowClassroomHost::SetRaiseHandMode(bool) { LogNotBuiltYet(L"MainWindowClassroomHost::SetRaiseHandMode"); }

bool MainWindowClassroomHost::ScreenShareOn() const {
  LogNotBuiltYet(L"MainWindowClassroomHost::ScreenShareOn");
  return false;
}

bool MainWindowClassroomHost::HasSpeaker() const {
  LogNotBuiltYet(L"MainWindowClassroomHost::HasSpeaker");
  return false;
}
std::string MainWindowClassroomHost::SpeakerId() const { return window_.m_speakerId; }
// Just the id is stored; the boolean is not used. An empty id therefore stands for no speaker, and
// HasSpeaker does not look at it.
void MainWindowClassroomHost::SetSpeaker(bool, const std::string& userId) { window_.m_speakerId = userId; }

// Neither text is kept, so the two getters below return empty strings even right after this call.
void MainWindowClassroomHost::SetStateTexts(const std::string&, const std::string&) {
  LogNotBuiltYet(L"MainWindowClassroomHost::SetStateTexts");
}
std::string MainWindowClassroomHost::CameraStateText() const {
  LogNotBuiltYet(L"MainWindowClassroomHost::CameraStateText");
  return {};
}
std::string MainWindowClassroomHost::QuestionSeatStateText() const {
  LogNotBuiltYet(L"MainWindowClassroomHost::QuestionSeatStateText");
  return {};
}
// Four empty strings, and unlike its neighbours without a log entry.
std::array<std::string, 4> MainWindowClassroomHost::PageStateTexts() const { return {}; }

// No member is ever found, so callers always take their path for an unknown user.
std::optional<MemberCard> MainWindowClassroomHost::FindMember(const std::string&) const {
  LogNotBuiltYet(L"MainWindowClassroomHost::FindMember");
  return std::nullopt;
}
bool MainWindowClassroomHost::MemberNeedsProfile(const std::string&) const {
  LogNotBuiltYet(L"MainWindowClassroomHost::MemberNeedsProfile");
  return false;
}
void MainWindowClassroomHost::ApplyOnline(const OnlineMember&) { LogNotBuiltYet(L"MainWindowClassroomHost::ApplyOnline"); }
void MainWindowClassroomHost::MarkOffline(const std::string&) { LogNotBuiltYet(L"MainWindowClassroomHost::MarkOffline"); }
void MainWindowClassroomHost::SetClientKind(const std::string&, const std::string&) {
  LogNotBuiltYet(L"MainWindowClassroomHost::SetClientKind");
}
void MainWindowClassroomHost::RecordMessageTime(const std::string&, std::uint64_t) {
  LogNotBuiltYet(L"MainWindowClassroomHost::RecordMessageTime");
}
PictureDownloads MainWindowClassroomHost::TakePictureDownloads() {
  LogNotBuiltYet(L"MainWindowClassroomHost::TakePictureDownloads");
  return {};
}

bool MainWindowClassroomHost::HasReceivedChatBox() const { return window_.m_ui.richRecv != nullptr; }

void MainWindowClassroomHost::RunJavaScript(const std::string& code) {
  if (CefRefPtr<CefBrowser> browser = g_browser.get()) browser->GetMainFrame()->ExecuteJavaScript(code, "", 0);
}

CControlUI* MainWindowClassroomHost::FindControl(const wchar_t* name) const {
  return window_.GetPaintManager().FindControl(name);
}

// Sets a mark and moves nothing itself; the page host acts on it at its next layout.
void MainWindowClassroomHost::MarkPageHostForRelayout() { window_.BrowserChild().m_firstLayoutPending = true; }
void MainWindowClassroomHost::ClearVideoNormalLayout() {
  LogNotBuiltYet(L"MainWindowClassroomHost::ClearVideoNormalLayout");
}
void MainWindowClassroomHost::ShowVideoView() {
  if (HWND video = VideoViewHandle()) ShowWindow(video, SW_SHOW);
}
// Two things can be missing, the renderer and its window, and in either case the call does nothing
// and is not repeated later.
void MainWindowClassroomHost::ShowRemoteCameraView(bool show) {
  if (const auto& render = window_.VideoView().m_remoteCameraRender)
    if (HWND view = render->GetSafeHwnd()) ::ShowWindow(view, show ? SW_SHOW : SW_HIDE);
}
void MainWindowClassroomHost::ShowToast(const std::wstring& text) { window_.ShowToast(text.c_str()); }
