// Construction, skin and start-up of the classroom window.
#include <string>

#include "app/Config.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/WorkerNames.h"
#include "classroom/MainWindowTimerIds.h"
#include "classroom/UpdateCheckThread.h"
#include "dialogs/ToastTimer.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "media/av/IVideoViewClassroom.h"
#include "platform/win32/libloaderapi.h"

namespace {

// Builds the classroom window and takes it down again. The role picks the window class, title and
// skin; InitWindow then reads the configuration, finds the controls, creates the popups and starts
// timers and workers, in an order where each step uses what earlier ones set up. Controls missing
// from a skin stay null and are logged instead of stopping the start. OnFinalMessage releases the
// recording plug-in, and the destructor removes the locks.
constexpr int kStudent = 3;
constexpr int kTeacher = 1;
constexpr int kSendEditStartHeight = 32;

using RecorderInit = int (*)();
using RecorderUninit = int (*)();

}  // namespace

// The locks exist before anything can call the member and chat code, and are deleted in the
// reverse order.
CMainWindow::CMainWindow() {
  InitializeCriticalSection(&m_memberLock);
  InitializeCriticalSection(&m_chatLock);
}

CMainWindow::~CMainWindow() {
  // Clears the registration only if it still points here, so another window that has registered
  // since then keeps its own.
  if (&GetVideoViewClassroom() == this) SetVideoViewClassroom(nullptr);
  SendLeaveReport();
  // The popups' windows go with the members, before the window itself goes in the base.
  m_screenSpyDlg.reset();
  DeleteCriticalSection(&m_chatLock);
  DeleteCriticalSection(&m_memberLock);
}

const wchar_t* CMainWindow::TitleFor(int role) { return role == kStudent ? L"Vantory-学生端" : L"Vantory-老师端"; }

// Just two window classes and titles exist: an assistant shares the teacher's, although
// SkinFileFor gives it a skin of its own.
const wchar_t* CMainWindow::WindowClassFor(int role) {
  return role == kStudent ? L"DUI_WINDOWSTUDENT" : L"DUI_WINDOWTEACHER";
}

const wchar_t* CMainWindow::SkinFileFor(int role) {
  if (role == kTeacher) return L"vekoteacher.xml";
  if (role == kStudent) return L"vekostudent.xml";
  return L"vekoassistant.xml";
}

LPCTSTR CMainWindow::GetWindowClassName() const { return WindowClassFor(g_userManager.GetRole()); }
CDuiString CMainWindow::GetSkinFolder() { return CPaintManagerUI::GetInstancePath() + L"skin\\"; }
CDuiString CMainWindow::GetSkinFile() { return SkinFileFor(g_userManager.GetRole()); }

LRESULT CMainWindow::ResponseDefaultKeyEvent(WPARAM wParam) {
  return wParam == static_cast<WPARAM>(VK_ESCAPE) ? 1 : 0;  // Escape never closes the classroom
}

// The name is lowered first, so the skin may write it in any case. The control tree takes over the
// new control; nullptr says that this window knows no such name.
CControlUI* CMainWindow::CreateControl(LPCTSTR pstrClass) {
  CDuiString name(pstrClass);
  name.MakeLower();
  if (name == L"questionlist") return new CQuestionsUI(m_PaintManager, this);
  if (name == L"memberlist") return new CMembersUI(m_PaintManager, this);
  if (name == L"searchlist") return new CUISearch(m_PaintManager, this);
  return nullptr;
}

void CMainWindow::ShowToast(LPCTSTR text, UINT elapseMs) { ToastTimer::Show(m_tipDlg, m_hWnd, text, elapseMs); }

// The order matters: configuration before login data, controls before whatever reads m_ui, popups
// before the timers that may use them, and the window handle before the workers.
void CMainWindow::InitWindow() {
  WriteLog(L"------------ExeBegin-----------", 1);
  // Kept because the role may change on entering a lesson while the loaded skin stays the same.
  m_skinRole = g_userManager.GetRole();  // the skin was chosen by it
  SetVideoViewClassroom(this);
  EnumAudioEndpoints(m_playbackDevices, 0, true, false);
  EnumAudioEndpoints(m_captureDevices, 1, true, false);
  LoadRecordingPlugin();

  // Read ahead of the login data, which takes the account type and application id from the
  // globals.
  ReadConfigIni();
  // A local copy is changed, so the new fields take effect only through SetLoginInfo.
  LoginInfo login = g_userManager.GetLoginInfo();
  login[LoginInfo::kAccountType] = g_accountType.c_str();
  login[LoginInfo::kAppIdAt3rd] = g_appId.c_str();
  login[LoginInfo::kSdkAppId] = g_appId.c_str();
  g_userManager.SetLoginInfo(login);

  // Fills the m_ui pointers; before this call they cannot be used to reach a control.
  FindControls();
  if (m_ui.sendeditlayout) {
    m_ui.sendeditlayout->SetFixedHeight(kSendEditStartHeight);
    ::SetTimer(m_hWnd, MainWindowTimer::kSendEditHeight, 200, nullptr);
  }
  ::SetTimer(m_hWnd, MainWindowTimer::kF2SpeakEnd, 1000, nullptr);
  ::SetTimer(m_hWnd, MainWindowTimer::kSpeedTexts, 1000, nullptr);

  CreatePopups();
  StartTimers();
  m_tipDlg.ShowWindow(false, false);

  InitRaiseHandList();
  InitMemberList();
  InitSearchList();
  InstallChatPictureSupport();

  // Set before the workers start, so there is already a window to report to.
  g_messageManager.SetMainWindowHandle(m_hWnd);
  StartWorkers();
  m_monitorCount = ::GetSystemMetrics(SM_CMONITORS);
  FindMusicPlayers();
  SetReaderLineSpacing();
}

void CMainWindow::FindControls() {
  const int role = g_userManager.GetRole();
  const std::wstring skin = L"CMainWindow: skin " + std::wstring(SkinFileFor(role)) + L", window class " +
                            WindowClassFor(role);
  WriteLog(skin.c_str(), 1);
  // Find returns the names it could not match. They are logged and the start goes on, which is why
  // users of m_ui test for null.
  for (const std::wstring& name : m_ui.Find(m_PaintManager, role)) {
    const std::wstring line = L"CMainWindow: the skin " + std::wstring(SkinFileFor(role)) + L" has no control " + name;
    WriteLog(line.c_str(), 1);
  }
  if (m_ui.btnPushClass) m_ui.btnPushClass->SetVisible(false);
  // The microphone, hand and camera buttons start disabled and have to be enabled by later code.
  // The casts give the different button types the common one that the list needs.
  for (CControlUI* control : {static_cast<CControlUI*>(m_ui.btnAutoSpeak), static_cast<CControlUI*>(m_ui.btnF2Speak),
                              static_cast<CControlUI*>(m_ui.btnAllowRaiseHand),
                              static_cast<CControlUI*>(m_ui.btnBanRaiseHand),
                              static_cast<CControlUI*>(m_ui.btnOpenCamera),
                              static_cast<CControlUI*>(m_ui.btnCloseCamera)}) {
    if (control) control->SetEnabled(false);
  }

  // In the classroom a wheel over a chat reader gives it the keyboard, so it scrolls at once.
  for (CRichEditUI* reader : {m_ui.richRecv, m_ui.richRecvTeacher}) {
    if (!reader) continue;
    // The reader is captured by value, as the loop variable is gone when the event comes.
    // Returning true lets the control go on with its own handling, so the wheel still scrolls.
    reader->OnEvent += [reader](void* param) {
      auto* event = static_cast<TEventUI*>(param);
      if (g_uiState == 2 && event->Type == UIEVENT_SCROLLWHEEL && !reader->IsFocused()) reader->SetFocus();
      return true;
    };
  }
  if (m_ui.searchedit) {
    m_ui.searchedit->OnEvent += [this](void* param) {
      auto* event = static_cast<TEventUI*>(param);
      if (event->Type == UIEVENT_SETFOCUS || event->Type == UIEVENT_KILLFOCUS) {
        // One handler serves both focus events: the flag is true on gaining focus and false on
        // losing it, and the background image follows the flag.
        m_searchFocused = event->Type == UIEVENT_SETFOCUS;
        if (m_ui.SearchTab) m_ui.SearchTab->SetBkImage(m_searchFocused ? L"search2.png" : L"Search1.png");
      }
      return true;
    };
  }

  // Emptied first so that a second call leaves no double entries. Each route's control name is
  // resolved once to a pointer; names the current skin lacks get no entry.
  m_clickTargets.clear();
  for (const ClickRoute& route : ClickRoutes()) {
    if (CControlUI* control = m_PaintManager.FindControl(route.control)) m_clickTargets.emplace_back(control, route.handler);
  }
}

// The full path together with this flag makes Windows look for the plug-in's own dependencies in
// the plug-in's folder. OBS_Init is optional and its result is not used.
void CMainWindow::LoadRecordingPlugin() {
  m_recorderModule = ::LoadLibraryExW((GetExeDirectory() + L"OBS.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!m_recorderModule) return;  // recording then fails where it is used
  if (auto init = reinterpret_cast<RecorderInit>(::GetProcAddress(m_recorderModule, "OBS_Init"))) init();
}

void CMainWindow::CreatePopups() {
  // Created hidden, in this order; the share frame and its toolbar have no owner.
  m_cefChild.Create(m_hWnd, L"", BrowserChildWindow::kStyle, 0);
  m_cefChild.ShowWindow(false, false);
  struct Popup {
    ClassPopupWnd* window;
    const wchar_t* name;
    bool owned;
  };
  // An entry marked false is created without an owner; the owned ones stay above this window and
  // are destroyed with it, as Windows does for owned windows.
  const Popup popups[] = {
      {&m_wlanSpeedDlg, L"CWlanSpeedDlg", true},
      {&m_emojiDlg, L"EmojiDlg", true},
      {&m_emojiRecentDlg, L"EmojiRecentDlg", true},
      {&m_mixerDlg, L"CMixerDlg", true},
      {&m_classTipDlg, L"CClassTipDlg", true},
      {&m_classInDlg, L"ClassInDlg", true},
      {&m_classOverOrBeforeDlg, L"ClassOverOrBeforeDlg", true},
      {&m_derviceManageDlg, L"CDerviceManageDlg", true},
      {&m_tipDlg, L"CTipDlg", true},
      {&m_classRecordTipDlg, L"CClassRecordTipDlg", true},
      {&m_classOffForceline, L"ClassoffForceline", true},
      {&m_classOutlineDlg, L"ClassOutlineDlg", true},
      {&m_classLoginWaitDlg, L"ClassLoginWaitDlg", true},
      {&m_classUpdateDlg, L"ClassUpdateDlg", true},
      {&m_classUpdateTipDlg, L"ClassUpdateTipDlg", true},
      {&m_classScreenShareDlg, L"ClassScreenShareDlg", false},
      {&m_classScreenQuitShareDlg, L"ClassScreenQuitShareDlg", false},
      {&m_classNewClassPushDlg, L"ClassNewClassPushDlg", true},
      {&m_classNewClassRecvDlg, L"ClassNewClassRecvDlg", true},
  };
  for (const Popup& popup : popups) {
    // A popup that cannot be created is logged by name, and the remaining ones are still
    // attempted.
    if (popup.window->CreatePopup(popup.owned ? m_hWnd : nullptr)) continue;
    const std::wstring line = std::wstring(L"CMainWindow: popup not created: ") + popup.name;
    WriteLog(line.c_str(), 1);
  }
}

void CMainWindow::StartTimers() {
  // Every role gets them: each tick looks at the lesson's role, which the lesson entry sets later.
  ::SetTimer(m_hWnd, MainWindowTimer::kMemberSearch, 100, nullptr);
  ::SetTimer(m_hWnd, MainWindowTimer::kMemberRefresh, 5000, nullptr);
  ::SetTimer(m_hWnd, MainWindowTimer::kTeacherPresence, 5000, nullptr);
  ::SetTimer(m_hWnd, MainWindowTimer::kMusicBlink, 300, nullptr);
}

// The update check gets a pointer to this window, so the window has to outlive that thread's use
// of it.
void CMainWindow::StartWorkers() {
  StartDownloadThread();
  g_classroomThreads.Start(WorkerName::kUpdateCheck, [this] { return UpdateCheckThreadProc(this); });
}

void CMainWindow::OnFinalMessage(HWND hWnd) {
  SetVideoViewClassroom(nullptr);
  if (m_recorderModule) {
    // The plug-in's own shutdown has to run while its code is still loaded, hence before
    // FreeLibrary.
    if (auto uninit = reinterpret_cast<RecorderUninit>(::GetProcAddress(m_recorderModule, "OBS_UnInit"))) uninit();
    ::FreeLibrary(m_recorderModule);
    // With the handle null, a later start or stop finds no plug-in instead of calling into
    // unloaded code.
    m_recorderModule = nullptr;
  }
  WindowImplBase::OnFinalMessage(hWnd);
}
