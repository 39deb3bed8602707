// Lesson entry: the lesson handed over by the page becomes the classroom: the lesson record, the
// member table and lists, the course texts, the classroom page, the chat bans of the lesson, the
// messaging login and the lesson's workers.
#include <filesystem>
#include <string>
#include <system_error>

#include "app/FileHelpers.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/OldFileCleanup.h"
#include "app/ProgramFolder.h"
#include "app/text/TextConversions.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassTimeText.h"
#include "classroom/ClassroomDispatcher.h"
#include "classroom/ClassroomWorkers.h"
#include "classroom/LessonIds.h"
#include "classroom/MainWindowTimerIds.h"
#include "classroom/MemberLockScope.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"
#include "platform/cef/CefFrame.h"
#include "platform/cef/CefPaths.h"
#include "platform/win32/Utf8.h"
#include "shell/browser/BrowserGlobals.h"

namespace {

constexpr int kTeacher = 1;
constexpr int kAssistant = 2;
constexpr int kStudent = 3;
constexpr int kCleanupWindowSeconds = 14400;  // the class begins within four hours or has begun

CDuiString Wide(const std::string& utf8) { return CDuiString(Utf8::ToWide(utf8)); }

void SetText(CControlUI* control, const std::wstring& text) {
  if (control) control->SetText(text.c_str());
}

void LogEntry(const std::wstring& text) { WriteLog((L"CMainWindow::InitClassroom: " + text).c_str(), 1); }

}  // namespace

bool CMainWindow::SkinServesRole(int role) const {
  return m_skinRole == kStudent ? role == kStudent : role == kTeacher || role == kAssistant;
}

void CMainWindow::InitClassroom(std::string lessonJson) {
  if (m_hWnd && ::GetWindowThreadProcessId(m_hWnd, nullptr) != ::GetCurrentThreadId()) {
    // The entry runs on the window's thread; the caller waits for it there.
    ::SendMessageW(m_hWnd, WM_CLASS_ENTER_LECTURE, reinterpret_cast<WPARAM>(new std::string(std::move(lessonJson))), 0);
    return;
  }
  // The lesson holds the login signature: the log gets its size, never the text.
  LogEntry(L"lesson text of " + std::to_wstring(lessonJson.size()) + L" bytes");
  {
    MemberLockScope lock(m_memberLock);
    m_memberTable.clear();
  }
  g_userManager.SetKnownUsers({});

  LessonData lesson;
  std::string reason;
  const LessonParser::Result result = LessonParser::Parse(lessonJson, lesson, &reason);
  if (result == LessonParser::Result::Refused) {
    LogEntry(L"not entered: " + WidenString(reason));
    return;
  }
  g_userManager.SetUserNumber(lesson.userNumber);
  g_userManager.SetUserId(CString(Utf8::ToWide(lesson.ownId).c_str()));
  if (result == LessonParser::Result::NoSignature) {
    LogEntry(L"not entered: the lesson has no signature");
    return;
  }
  const int role = lesson.OwnRole();
  if (!SkinServesRole(role)) {
    LogEntry(L"not entered: this build's skin serves no role " + std::to_wstring(role));
    return;
  }
  ApplyLesson(lesson);
}

bool CMainWindow::ApplyLesson(const LessonData& lesson) {
  const int role = lesson.OwnRole();
  g_userManager.SetRole(role);
  m_left = false;

  LoginInfo login;
  login[LoginInfo::kIdentifier] = CString(Utf8::ToWide(lesson.ownId).c_str());
  login[LoginInfo::kUserSig] = CString(Utf8::ToWide(lesson.signature).c_str());
  login[LoginInfo::kAccountType] = g_accountType.c_str();
  login[LoginInfo::kAppIdAt3rd] = g_appId.c_str();
  login[LoginInfo::kSdkAppId] = g_appId.c_str();
  g_userManager.SetLoginInfo(login);

  g_userManager.SetLectureId(lesson.lectureId);
  m_secondsToStart = lesson.secondsToStart;
  m_courseLength = lesson.courseLength;
  g_userManager.SetLectureTime(lesson.courseTime);
  ::SetTimer(m_hWnd, MainWindowTimer::kCountdown, 1000, nullptr);
  ShowLessonTexts(lesson);
  g_userManager.SetGroupId(lesson.groupId);

  FillMembers(lesson, role);
  classroom_workers::StartPictureList(*this);
  {
    MemberLockScope lock(m_memberLock);
    RemoveDuplicateMembers();
    if (role != kStudent) RebuildMemberList();
    if (m_ui.btnMember && m_ui.members) {
      CDuiString text;
      text.Format(L"成员(%d)", static_cast<int>(m_memberRows.size()));
      m_ui.btnMember->SetText(text);
    }
    int online = 0;
    for (const MemberInfo& member : m_memberTable) online += member.online ? 1 : 0;
    CDuiString count;
    count.Format(L"(%d人)", online);
    if (m_ui.speakcount) m_ui.speakcount->SetText(count);
  }
  OpenClassroomPage(role);
  OpenLessonBanStore();

  VideoView().Login(true);
  StartLessonWork(role);

  if (m_ui.returnHor) m_ui.returnHor->SetVisible(true);
  if (auto* tabs = dynamic_cast<CTabLayoutUI*>(m_ui.tabTeacherChange)) tabs->SelectItem(role == kAssistant ? 1 : 0);
  if (role == kStudent && m_ui.recvedittabs) m_ui.recvedittabs->SelectItem(0);
  return true;
}

void CMainWindow::ShowLessonTexts(const LessonData& lesson) {
  const std::wstring time = FormatClassTime(m_secondsToStart, m_courseLength);
  SetText(m_ui.Class, time);
  SetText(m_ui.AssClass, time);
  SetClassTimeText(time, false);

  const std::string title = lesson.courseName + " - " + lesson.lectureName;
  g_userManager.SetLectureName(title);
  SetText(m_ui.titilename, Utf8::ToWide(title));
  if (g_userManager.GetRole() == kStudent && m_cefChild.m_beforeOverDlg.GetHWND()) {
    CPaintManagerUI& overlay = m_cefChild.m_beforeOverDlg.GetPaintManager();
    SetText(overlay.FindControl(L"coursename"), Utf8::ToWide(title));
    SetText(overlay.FindControl(L"coursetime"), Utf8::ToWide(lesson.courseTime));
  }
}

MemberInfo CMainWindow::MemberFromLesson(const LessonMember& entry, bool teachersList, int role) {
  MemberInfo member;
  member.nickname = Wide(entry.name);
  member.userId = Wide(entry.id);
  member.platform = "pc";
  member.headImageUrl = Wide(entry.headImage);
  member.sex = entry.sex;
  member.avatar = entry.sex != 0 ? L"man.png" : L"woman.png";
  // No page text ever forms a path: an identifier outside the id pattern gets a hashed name.
  if (!entry.headImage.empty()) {
    const std::string file = "res/" + lesson_ids::FileNameFor(entry.id) + ".jpg";
    if (FileExists((GetProgramFolder().GetString() + Utf8::ToWide(file)).c_str())) {
      member.avatar = Wide("./" + file);
    } else {
      m_imageDownloads.emplace_back(Utf8::ToWide(entry.headImage), Utf8::ToWide("./" + file));
    }
  }
  member.speaking = false;
  member.textAllowed = true;
  const bool own = !entry.id.empty() && entry.id == CStringToAnsi(g_userManager.GetUserId());
  bool present = entry.alive == 1 || own;
  // A student's lesson shows its teachers as absent until they announce themselves.
  if (teachersList && role == kStudent) present = false;
  member.online = present;
  return member;
}

void CMainWindow::FillMembers(const LessonData& lesson, int role) {
  MemberLockScope lock(m_memberLock);
  m_platformByUser.clear();
  m_imageDownloads.clear();
  const std::string own = lesson.ownId;
  std::vector<CString> assistants;
  for (int list = 0; list < 2; ++list) {
    const bool teachersList = list == 0;
    for (const LessonMember& entry : teachersList ? lesson.teachers : lesson.students) {
      MemberInfo member = MemberFromLesson(entry, teachersList, role);
      m_platformByUser[entry.id] = "pc";
      if (!own.empty() && entry.id == own) {
        g_userManager.SetNickname(CString(Utf8::ToWide(entry.name).c_str()));
        g_userManager.SetSex(entry.sex);
        g_userManager.SetHeadImage(CString(Utf8::ToWide(entry.headImage).c_str()));
      }
      if (teachersList && entry.type == kTeacher) {
        g_userManager.SetTeacherId(CString(Utf8::ToWide(entry.id).c_str()));
        SetText(m_ui.teachername, Utf8::ToWide(entry.name));
        if (m_ui.teacherlogo) m_ui.teacherlogo->SetBkImage(member.avatar);
        if (role == kStudent && m_cefChild.m_beforeOverDlg.GetHWND())
          SetText(m_cefChild.m_beforeOverDlg.GetPaintManager().FindControl(L"courseteachername"),
                  Utf8::ToWide(entry.name));
      } else if (teachersList && entry.type == kAssistant) {
        assistants.emplace_back(Utf8::ToWide(entry.id).c_str());
      }
      m_memberTable.push_back(std::move(member));
      g_userManager.AddKnownUser(KnownUser{entry.id, entry.name});
    }
  }
  g_userManager.SetListedIds(std::move(assistants));
}

void CMainWindow::OpenClassroomPage(int role) {
  if (g_uiState != 1) return;  // the classroom is showing already
  g_uiState = 2;
  m_cefChild.m_firstLayoutPending = true;
  const std::wstring page = GetProgramFolder().GetString() +
                            std::wstring(role == kStudent ? L"web/veko-live-student/index.html" : L"web/veko-live-teacher/index.html");
  // A file URL of the path: every character the path may hold is escaped as URLs need it.
  const std::string url = CefFilePathToUrl(Utf8::FromWide(page));
  if (CefRefPtr<CefBrowser> browser = g_browser.get()) browser->GetMainFrame()->LoadURL(CefString(url));
  SendMessage(WM_MOVE, 0, 0);
  SendMessage(WM_MOVE, 0, 0);
  if (m_ui.returnHor) m_ui.returnHor->SetVisible(true);
}

void CMainWindow::OpenLessonBanStore() {
  m_textAllowed = true;
  m_textBans.reset();
  m_lessonConfigFolder.clear();
  const std::string date = lesson_ids::DateOf(g_userManager.GetLectureTime());
  // The date names a folder: anything but a date means no folder, no bans restored, no cleanup.
  if (!lesson_ids::IsLessonDate(date)) {
    LogEntry(L"the course time has no lesson date; chat bans are not kept");
    return;
  }
  m_lessonConfigFolder = GetProgramFolder().GetString() + std::wstring(L"config/") + WidenString(date) + L"/";
  const bool restore = m_secondsToStart != 0;
  if (restore && m_secondsToStart < kCleanupWindowSeconds) DeleteConfigFoldersBefore(WidenString(date).c_str());
  std::error_code ec;
  std::filesystem::create_directories(Utf8::FromWide(m_lessonConfigFolder), ec);
  if (ec) LogEntry(L"cannot create " + m_lessonConfigFolder);
  m_textBans = std::make_unique<TextBanStore>(m_lessonConfigFolder + L"textconfig.ini", g_userManager.GetLectureId());
  if (restore) ApplyStoredBans();
}

void CMainWindow::StartLessonWork(int role) {
  g_receiveRunning = true;
  g_sendRunning = true;
  g_heartbeatRunning = true;
  g_stateSyncPending = true;
  g_imOffline = false;
  g_pageInitDone = false;
  SetSpeaker(false, {});
  // Empties what a past lesson left in the queues and the raw list, then starts the workers that
  // do not run yet (a second entry starts no second set).
  classroom_workers::StartLessonThreads(*this, role);
}
