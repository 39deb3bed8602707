// CVideoViewDlg: the class connection. Messaging login, then the AV context, then the AV room and
// the "online" message; leaving walks back one step per SDK result (room exit, context stop,
// logout) and ends in the quit when one was requested. Each SDK result arrives as a posted message
// and is handled here on the UI thread.
//
// Retries: a failed login is tried again after 1, 2 ... 10 s, the tenth failure in a row gives up
// with a chat line; a failed context start is tried again at once, the tenth in a row walks the
// chain down and logs in anew; a refused room entry is tried again after 2 s, ten times; a context
// that will not stop is asked five more times.
#include <json/json.h>

#include <algorithm>
#include <ctime>

#include "app/Globals.h"
#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "app/text/TextConversions.h"
#include "classroom/WindowMessages.h"
#include "media/av/DeviceComboList.h"
#include "media/av/IVideoViewClassroom.h"
#include "media/av/VideoViewDlg.h"
#include "media/av/VideoViewWindow.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/im/imcore.h"
#include "platform/win32/PathUtil.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/windows.h"

namespace {

constexpr int kErrKickedOffline = 6208;

// Process-wide, as the sessions they count outlive a video view's retries (UI thread only).
int g_loginFailures = 0;
int g_contextFailures = 0;

void Log(const wchar_t* text) { WriteLog(text, 1); }

// A logged text that also goes to the debugger, ending with CR LF there.
void LogCode(const wchar_t* format, int code) {
  CString line;
  line.Format(format, code);
  WriteLog(line, 1);
  OutputDebugStringW(line + L"\r\n");
}

// The daily log folder of the program, not of the working directory.
std::string TodaysLogFolder() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char day[16];
  std::strftime(day, sizeof day, "%Y%m%d", &local);
  return PathUtil::ToNative(PathUtil::Join(static_cast<const wchar_t*>(GetProgramFolder()),
                                           L"log/" + Utf8::ToWide(day) + L"/"));
}

int DecimalOf(const CString& text) {
  try {
    return std::stoi(text.str());
  } catch (...) {
    return 0;
  }
}

}  // namespace

// ---- Login ----------------------------------------------------------------------------------------

void CVideoViewDlg::Login(bool showWait) {
  if (m_imLoggedIn) return;
  if (m_logoutPending) {
    m_reloginAfterLogout = true;  // the session being closed must not take the new one with it
    return;
  }
  if (m_loginPending) return;
  Log(L"CVideoViewDlg::Login");
  ::KillTimer(m_hWnd, kLoginRetryTimer);
  TIMManager& im = TIMManager::get();
  im.set_env(0);
  im.set_mode(1);
  im.set_path(TodaysLogFolder());
  im.Init();
  im.SetMessageCallBack(&g_messageManager.m_messageCallBack);
  im.SetConnCallBack(&g_messageManager.m_connCallBack);
  im.SetForceOfflineCallback(&g_messageManager.m_offlineCallBack);
  SetVideoViewWindow(m_hWnd);

  const LoginInfo info = g_userManager.GetLoginInfo();
  for (int i = LoginInfo::kAccountType; i <= LoginInfo::kSdkAppId; ++i)
    if (info[i].IsEmpty()) return;
  m_accountType = CStringToAnsi(info[LoginInfo::kAccountType]);
  m_appIdAt3rd = CStringToAnsi(info[LoginInfo::kAppIdAt3rd]);
  m_sdkAppId = DecimalOf(info[LoginInfo::kSdkAppId]);
  m_identifier = CStringToAnsi(info[LoginInfo::kIdentifier]);
  m_userSig = CStringToAnsi(info[LoginInfo::kUserSig]);

  if (showWait)
    if (HWND main = Classroom().MainWindowHandle()) ::SendMessageW(main, WM_CLASS_LOGIN_WAIT, 0, 0);
  m_loginPending = true;
  im.Login(m_sdkAppId, TIMUser{m_accountType, m_appIdAt3rd, m_identifier}, m_userSig, &m_loginCallBack);
  OutputDebugStringW(L"\r\nLogin begin");
}

void CVideoViewDlg::ScheduleLogin() {
  const int seconds = std::clamp(g_loginFailures, 1, 10);
  ::SetTimer(m_hWnd, kLoginRetryTimer, static_cast<UINT>(seconds) * 1000, nullptr);
}

void CVideoViewDlg::OnLoginRetryTimer() {
  ::KillTimer(m_hWnd, kLoginRetryTimer);
  if (g_uiState == 2 && !g_quitRequested) Login(true);
}

LRESULT CVideoViewDlg::OnLogin(WPARAM wParam, LPARAM lParam) {
  m_loginPending = false;
  if (wParam != 0) {
    std::unique_ptr<LoginResult> result(reinterpret_cast<LoginResult*>(lParam));
    const int code = result ? result->code : -1;
    CString line;
    line.Format(L"Login int! code = <%d> des = <%ls> \r\n", code, result ? result->description.c_str() : L"");
    OutputDebugStringW(line);
    WriteLog(line, 0);
    if (code == kErrKickedOffline) {
      // The login comes again from OnLogout, once the old session is closed.
      m_reloginAfterLogout = true;
      Logout();
    }
    if (++g_loginFailures >= kMaxLoginFailures) {
      Classroom().HideLoginWait();
      Classroom().AppendEnterClassFailedLine();
      g_loginFailures = 0;
      m_reloginAfterLogout = false;
      return -1;
    }
    if (HWND main = Classroom().MainWindowHandle()) ::ShowWindow(main, SW_SHOW);
    if (g_uiState == 2 && !m_reloginAfterLogout) ScheduleLogin();
    return 0;
  }
  Log(L"CVideoViewDlg::OnLogin Success!");
  OutputDebugStringW(L"CVideoViewDlg::OnLogin Success!\r\n");
  if (HWND main = Classroom().MainWindowHandle()) ::ShowWindow(main, SW_SHOW);
  m_imLoggedIn = true;
  g_loginFailures = 0;
  CreateAndStartContext();
  return 0;
}

void CVideoViewDlg::Logout() {
  if (m_logoutPending) return;
  m_logoutPending = true;
  TIMManager::get().Logout(&m_logoutCallBack);
}

LRESULT CVideoViewDlg::OnLogout(WPARAM wParam, LPARAM) {
  m_logoutPending = false;
  m_imLoggedIn = false;
  const int code = static_cast<int>(wParam);
  if (code != 0) LogCode(L"Logout int! code = <%d>", code);
  else Log(L"CVideoViewDlg::OnLogout Success!");
  if (code == 1 && ++m_logoutRetries <= kMaxStopRetries) {
    Logout();
    return 0;
  }
  m_logoutRetries = 0;
  if (m_forceOffline) Classroom().ShowForceOffline();
  if (m_reloginAfterLogout && !g_quitRequested) {
    m_reloginAfterLogout = false;
    ScheduleLogin();
    return 0;
  }
  m_reloginAfterLogout = false;
  TIMManager::get().Uninit();
  if (g_quitRequested) ::PostQuitMessage(0);
  return 0;
}

// ---- Context -------------------------------------------------------------------------------------

av::StartParam CVideoViewDlg::ContextParam() const {
  av::StartParam param;
  param.sdk_app_id = m_sdkAppId;
  param.account_type = m_accountType;
  param.app_id_at3rd = m_appIdAt3rd;
  param.identifier = m_identifier;
  param.user_sig = m_userSig;
  param.engine_ctrl_type = m_engineCtrlType;
  return param;
}

void CVideoViewDlg::CreateAndStartContext() {
  if (m_sdkWrapper.CreateContext() != 0) {
    // No audio/video SDK: the class goes on with chat only.
    Log(L"CVideoViewDlg: no audio/video context, the class goes on without it");
    if (HWND main = Classroom().MainWindowHandle()) ::SendMessageW(main, WM_CLASS_LOGIN_WAIT, 1, 0);
    SendOnlineMessage();
    return;
  }
  const int result = m_sdkWrapper.StartContext(ContextParam());
  // Refused at once: no completion follows, so it counts as a failed start.
  if (result != 0) ::PostMessageW(m_hWnd, WM_CLASS_AV_CONTEXT_STARTED, static_cast<WPARAM>(result), 0);
}

LRESULT CVideoViewDlg::OnStartContext(WPARAM wParam, LPARAM) {
  if (wParam != 0) {
    CString line;
    line.Format(L"StartContext int! code = <%d>\r\n", static_cast<int>(wParam));
    WriteLog(line, 0);
    if (g_uiState != 2 || !m_imLoggedIn) return 0;
    if (++g_contextFailures >= kMaxContextFailures) {
      // The session behind the context is likely dead: down the chain, then a new login.
      g_contextFailures = 0;
      m_sdkWrapper.DestroyContext();
      m_reloginAfterLogout = true;
      Leave();
      return 0;
    }
    CreateAndStartContext();
    return 0;
  }
  // The success is posted: the context may have been destroyed while it was on its way.
  if (!m_sdkWrapper.IsContextStarted()) {
    Log(L"CVideoViewDlg::OnStartContext: the context is gone, no room entry");
    return 0;
  }
  Log(L"CVideoViewDlg::OnStartContext Success!");
  m_contextStarted = true;
  g_contextFailures = 0;
  m_roomFailures = 0;
  EnterRoom();
  return 0;
}

void CVideoViewDlg::StopContext() { OnStopContext(static_cast<WPARAM>(m_sdkWrapper.StopContext()), 0); }

LRESULT CVideoViewDlg::OnStopContext(WPARAM wParam, LPARAM) {
  const int code = static_cast<int>(wParam);
  if (code != 0) LogCode(L"StopContext int! code = <%d>", code);
  m_remoteViewShown = false;
  if (code == 1 && ++m_stopRetries <= kMaxStopRetries) {
    ::PostMessageW(m_hWnd, WM_CLASS_AV_STOP, 0, 0);
    return 0;
  }
  m_stopRetries = 0;
  if (code == 0) Log(L"CVideoViewDlg::OnStopContext Success!");
  // Stopped, or it will not stop: either way the chain goes on down.
  m_sdkWrapper.DestroyContext();
  m_contextStarted = false;
  Logout();
  if (m_ownCameraRender) m_ownCameraRender->Clear();
  if (m_remoteCameraRender) m_remoteCameraRender->Clear();
  m_inAvRoom = false;
  return 0;
}

// ---- Room -----------------------------------------------------------------------------------------

void CVideoViewDlg::EnterRoom() {
  const bool teacher = g_userManager.GetRole() == 1;
  av::EnterRoomParam param;
  param.relation_id = static_cast<std::uint32_t>(g_userManager.GetLectureId());
  param.auth_bits = teacher ? ~std::uint64_t{0} : 0xAB;
  param.audio_category = teacher ? 1 : 2;
  param.video_recv_mode = 1;
  param.screen_recv_mode = 0;
  param.auto_create_room = !teacher;
  m_leaveRequested = false;
  const int result = m_sdkWrapper.EnterRoom(param);
  if (result != 0) {
    LogCode(L"Entern room int! code = <%d>", result);
    OnRoomEntryFailed();
  }
}

void CVideoViewDlg::OnRoomEntryFailed() {
  if (g_uiState != 2) return;
  if (++m_roomFailures >= kMaxRoomFailures) {
    m_roomFailures = 0;
    Classroom().AppendEnterClassFailedLine();
    Classroom().HideLoginWait();
    return;
  }
  ::SetTimer(m_hWnd, kRoomRetryTimer, 2000, nullptr);
}

void CVideoViewDlg::OnRoomRetryTimer() {
  ::KillTimer(m_hWnd, kRoomRetryTimer);
  if (g_uiState == 2 && !g_quitRequested && m_contextStarted && !m_inAvRoom) EnterRoom();
}

LRESULT CVideoViewDlg::OnEnterRoom(WPARAM wParam, LPARAM) {
  if (wParam != 0) {
    LogCode(L"Entern room int! code = <%d>", static_cast<int>(wParam));
    OnRoomEntryFailed();
    return 0;
  }
  if (m_inAvRoom) return 0;
  Log(L"CVideoViewDlg::OnEnterRoom Success!");
  m_inAvRoom = true;
  m_roomFailures = 0;
  ::KillTimer(m_hWnd, kRoomRetryTimer);
  m_sdkWrapper.RefreshDevices();
  TakeRoomDevices();
  if (m_speakerOn) m_sdkWrapper.OpenSpeaker();
  if (HWND main = Classroom().MainWindowHandle()) ::SendMessageW(main, WM_CLASS_LOGIN_WAIT, 1, 0);
  OutputDebugStringW(L"\r\nLogin success");
  SendOnlineMessage();
  return 0;
}

// The room's devices into the lists, the device dialog's combos and the wrapper's selection; the
// stored choice of the device dialog wins where it names a listed device.
void CVideoViewDlg::TakeRoomDevices() {
  m_micList.clear();
  m_playerList.clear();
  m_cameraList.clear();
  m_sdkWrapper.GetMicList(m_micList);
  m_sdkWrapper.GetPlayerList(m_playerList);
  m_sdkWrapper.GetCameraList(m_cameraList);
  using DeviceComboList::Tip;
  struct Kind {
    const wchar_t* combo;
    const std::vector<AvDeviceEntry>& list;
    Tip tip;
    bool defaultFirst;
    const wchar_t* idKey;
    const wchar_t* indexKey;
    int (SdkWrapper::*select)(const std::string&);
  };
  const Kind kinds[] = {
      {L"combocamrea", m_cameraList, Tip::None, false, L"cameradev", L"cameraid", &SdkWrapper::SetCameraId},
      {L"combomic", m_micList, Tip::DeviceId, true, L"micdev", L"micid", &SdkWrapper::SetMicId},
      {L"comboplayer", m_playerList, Tip::DeviceId, true, L"playerdev", L"playerid", &SdkWrapper::SetPlayerId},
  };
  const std::wstring ini = DeviceComboList::DeviceConfigFile();
  for (const Kind& kind : kinds) {
    CComboUI* combo = Classroom().DeviceCombo(kind.combo);
    DeviceComboList::Fill(combo, kind.list, kind.tip, kind.defaultFirst);
    const int index = DeviceComboList::StoredIndex(ini, kind.idKey, kind.indexKey, kind.list);
    if (combo) combo->SelectItem(index);
    if (!kind.list.empty()) (m_sdkWrapper.*kind.select)(kind.list[static_cast<std::size_t>(index)].id);
  }
}

void CVideoViewDlg::SendOnlineMessage() {
  const bool student = g_userManager.GetRole() == 3;
  Json::Value data;
  data["nickname"] = Utf8::FromWide(g_userManager.GetNickname().str());
  data["sex"] = g_userManager.GetSex();
  data["headimage"] = Utf8::FromWide(g_userManager.GetHeadImage().str());
  data["textstate"] = !student || Classroom().IsTextAllowed() ? "true" : "false";
  Json::Value root;
  root["type"] = "online";
  root["data"] = data;
  Json::FastWriter writer;
  CustomMsgItem item;
  item.elem = TIMCustomElem(writer.write(root));
  g_messageManager.m_outCustomQueue.Push(item);
}

// ---- Leaving ----------------------------------------------------------------------------------------

void CVideoViewDlg::Leave() {
  if (m_inAvRoom) {
    m_leaveRequested = true;
    const int result = m_sdkWrapper.ExitRoom();
    if (result == 0) return;
    // Refused at once (no room left to leave): on down the chain.
    LogCode(L"ExitRoom int! code = <%d>", result);
    m_leaveRequested = false;
    m_inAvRoom = false;
    StopContext();
  } else if (m_contextStarted) {
    StopContext();
  } else if (m_imLoggedIn) {
    Logout();
  } else if (!m_logoutPending && g_quitRequested) {
    ::PostQuitMessage(0);  // nothing left to undo
  }
}

LRESULT CVideoViewDlg::OnExitRoom(WPARAM wParam, LPARAM) {
  const int code = static_cast<int>(wParam);
  if (code != 0) LogCode(L"ExitRoom int! code = <%d>", code);
  const bool requested = m_leaveRequested;
  m_leaveRequested = false;
  m_inAvRoom = false;
  if (!requested && g_uiState == 2 && !g_quitRequested && m_contextStarted) {
    // The room ended by itself while the class runs: back into it.
    Log(L"CVideoViewDlg::OnExitRoom: the room was lost, entering it again");
    m_roomFailures = 0;
    EnterRoom();
    return 0;
  }
  if (code == 0) {
    Log(L"CVideoViewDlg::OnExitRoom Success!");
  } else if (requested && ++m_exitRetries <= kMaxStopRetries) {
    m_leaveRequested = true;
    if (m_sdkWrapper.ExitRoom() == 0) return 0;
    m_leaveRequested = false;
  }
  m_exitRetries = 0;
  StopContext();
  return 0;
}
