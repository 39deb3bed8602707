// CVideoViewDlg: the window, its message routing, the views and their layout, the timers that
// fetch or drop the teacher's video, the microphone, the audio-device notices and the device check.
#include "media/av/VideoViewDlg.h"

#include "app/Globals.h"
#include "app/Log.h"
#include "app/text/TextConversions.h"
#include "classroom/WindowMessages.h"
#include "media/av/Pipe.h"
#include "media/av/DeviceComboList.h"
#include "media/av/DeviceOpNotice.h"
#include "media/av/IVideoViewClassroom.h"
#include "media/av/VideoViewWindow.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/win32/windows.h"

namespace {

constexpr UINT kRenderStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

}  // namespace

CVideoViewDlg::CVideoViewDlg()
    : m_sdkWrapper(this),
      m_session(std::make_shared<ImSessionFlags>()),
      m_imLoggedIn(m_session->imLoggedIn),
      m_inAvRoom(m_session->inAvRoom),
      m_forceOffline(m_session->forceOffline) {
  g_messageManager.SetVideoViewFlags(m_session);
}

CVideoViewDlg::~CVideoViewDlg() {
  // Frames stop before the renders go; the window goes before the members its procedure uses.
  m_sdkWrapper.DestroyContext();
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    UnregisterF2HotKey();
    ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
    ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
  }
  if (g_messageManager.GetVideoViewFlags() == m_session) g_messageManager.SetVideoViewFlags(nullptr);
}

void CVideoViewDlg::SetClassroomLinks(IVideoViewClassroom* links) { m_classroom = links; }

IVideoViewClassroom& CVideoViewDlg::Classroom() const {
  return m_classroom ? *m_classroom : GetVideoViewClassroom();
}

HWND CVideoViewDlg::BrowserHostWindow() { return m_hWnd ? ::GetParent(m_hWnd) : nullptr; }

CDuiString CVideoViewDlg::GetSkinFolder() { return CPaintManagerUI::GetInstancePath() + L"skin\\"; }

// ---- Messages ----------------------------------------------------------------------------------

LRESULT CVideoViewDlg::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CLOSE) return 0;  // the user cannot close the video view
  RouteMessage(uMsg, wParam, lParam);
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

void CVideoViewDlg::RouteMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_MOVE: LayOutViews(); break;
    case WM_LBUTTONDOWN:
      if (HWND main = Classroom().MainWindowHandle()) {
        ::SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetWindowPos(main, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      }
      OutputDebugStringW(L"WM_LBUTTONDOWN");
      break;
    case WM_DESTROY:
      UnregisterF2HotKey();
      for (UINT_PTR id : {kRequestViewsTimer, kCancelViewsTimer, kTeacherScreenTimer, kRoomRetryTimer, kLoginRetryTimer})
        ::KillTimer(m_hWnd, id);
      if (GetVideoViewWindow() == m_hWnd) SetVideoViewWindow(nullptr);
      break;
    case WM_CLASS_AV_LOGIN_RESULT: OnLogin(wParam, lParam); break;
    case WM_CLASS_AV_LOGOUT_RESULT: OnLogout(wParam, lParam); break;
    case WM_CLASS_AV_CONTEXT_STARTED: OnStartContext(wParam, lParam); break;
    case WM_CLASS_AV_CONTEXT_STOPPED: OnStopContext(wParam, lParam); break;
    case WM_CLASS_AV_ROOM_ENTERED: OnEnterRoom(wParam, lParam); break;
    case WM_CLASS_AV_ROOM_EXITED: OnExitRoom(wParam, lParam); break;
    case WM_CLASS_AV_SHOW_REMOTE_VIEW: ShowRemoteView(wParam); break;
    case WM_CLASS_AV_CLEAR_REMOTE_VIEW: ClearRemoteView(wParam); break;
    case WM_CLASS_AV_MIC_OPERATED: OnMicOperated(wParam, lParam); break;
    case WM_CLASS_AV_CAMERA_OPERATED: OnCameraOperated(wParam, lParam); break;
    case WM_CLASS_AV_SCREEN_OPERATED: OnScreenOperated(wParam, lParam); break;
    case WM_CLASS_AV_AUDIO_DEVICE_DETECTED: OnAudioDeviceDetected(reinterpret_cast<DeviceOpNotice*>(lParam)); break;
    case WM_CLASS_AV_TEACHER_SCREEN: OnTeacherScreenOffered(); break;
    case WM_CLASS_AV_REQUEST_TEACHER_VIEWS: RequestTeacherViews(); break;
    case WM_CLASS_AV_CANCEL_TEACHER_VIEWS: CancelTeacherViews(); break;
    case WM_CLASS_AV_STEP_3347: EnterRoom(); break;
    case WM_CLASS_AV_LEAVE_ALT:
    case WM_CLASS_AV_LEAVE: Leave(); break;
    case WM_CLASS_AV_OPEN_MIC: OnOpenMic(); break;
    case WM_CLASS_AV_CLOSE_MIC: OnCloseMic(); break;
    case WM_CLASS_AV_STOP: StopContext(); break;
    default: break;  // WM_CLASS_AV_ENDPOINTS_CHANGED, WM_CLASS_RELAYOUT and the rest: default handling only
  }
}

LRESULT CVideoViewDlg::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM, BOOL& bHandled) {
  if (uMsg == WM_TIMER) return OnTimer(wParam);
  bHandled = FALSE;
  return 0;
}

void CVideoViewDlg::Notify(TNotifyUI&) {}  // "click" is recognised and nothing more happens

void CVideoViewDlg::OnFinalMessage(HWND hWnd) { WindowImplBase::OnFinalMessage(hWnd); }

// ---- Window ------------------------------------------------------------------------------------

// The skin's one "Wnd" element stands for the three renders, children of the paint window.
CControlUI* CVideoViewDlg::CreateControl(LPCTSTR pstrClass) {
  if (CDuiString(pstrClass).CompareNoCase(L"Wnd") != 0 || m_ownCameraRender) return nullptr;
  const RECT rect{0, 0, VideoRender::kCameraWidth, VideoRender::kCameraHeight};
  const HWND parent = m_PaintManager.GetPaintWindow();
  for (auto* render : {&m_ownCameraRender, &m_remoteCameraRender, &m_screenRender}) {
    *render = std::make_unique<VideoRender>();
    (*render)->SetHost(this);
    (*render)->Create(parent, rect, kRenderStyle, 0);
  }
  return nullptr;
}

void CVideoViewDlg::InitWindow() {
  m_forceOffline = false;
  m_screenLayout = true;
  m_classStartButton = m_PaintManager.FindControl(L"btnIcon");
  const std::pair<VideoRender*, int> views[] = {
      {m_ownCameraRender.get(), 1}, {m_remoteCameraRender.get(), 1}, {m_screenRender.get(), 2}};
  for (auto [render, kind] : views) {
    if (!render) continue;
    render->Init(VideoRender::kCameraWidth, VideoRender::kCameraHeight, av::COLOR_FORMAT_RGB24);
    render->SetViewKind(kind);
    ::ShowWindow(render->GetSafeHwnd(), SW_HIDE);
  }
  RegisterF2HotKey();
  if (m_classStartButton && g_userManager.GetRole() == 1) m_classStartButton->SetVisible(false);
}

void CVideoViewDlg::RegisterF2HotKey() {
  if (!m_ownCameraRender || m_f2HotKeyId) return;
  CString name;
  name.Format(L"%d", static_cast<int>(GetTickCount()));
  const ATOM atom = GlobalAddAtomW(name);
  if (!atom) {
    WriteLog(L"CVideoViewDlg: no atom for the F2 hot key", 1);
    return;
  }
  m_f2HotKeyId = atom;
  g_f2HotKeyAtom = atom;
  if (!::RegisterHotKey(m_ownCameraRender->GetSafeHwnd(), atom, 0, VK_F2))
    WriteLog(L"CVideoViewDlg: RegisterHotKey F2 failed (another program holds it)", 1);
}

void CVideoViewDlg::UnregisterF2HotKey() {
  if (!m_f2HotKeyId) return;
  if (m_ownCameraRender && m_ownCameraRender->GetSafeHwnd())
    ::UnregisterHotKey(m_ownCameraRender->GetSafeHwnd(), m_f2HotKeyId);
  ATOM mine = m_f2HotKeyId;
  if (g_f2HotKeyAtom.compare_exchange_strong(mine, 0)) GlobalDeleteAtom(m_f2HotKeyId);
  m_f2HotKeyId = 0;
}

void CVideoViewDlg::LayOutViews() {
  if (Classroom().IsNormalLayout() || !m_screenRender) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const int w = client.right - client.left, h = client.bottom - client.top;
  const HWND screen = m_screenRender->GetSafeHwnd();
  RECT now{};
  ::GetClientRect(screen, &now);
  if (now.right - now.left != w || now.bottom - now.top != h) ::SetWindowPos(screen, nullptr, 0, 0, w, h, SWP_NOZORDER);
  VideoRender* camera = g_userManager.GetRole() == 1 ? m_ownCameraRender.get() : m_remoteCameraRender.get();
  ::SetWindowPos(camera->GetSafeHwnd(), nullptr, w - VideoRender::kCameraWidth - VideoRender::kCameraMargin,
                 h - VideoRender::kCameraHeight - VideoRender::kCameraMargin, VideoRender::kCameraWidth,
                 VideoRender::kCameraHeight, SWP_NOZORDER);
}

// ---- Timers --------------------------------------------------------------------------------------

LRESULT CVideoViewDlg::OnTimer(UINT_PTR id) {
  switch (id) {
    case kRequestViewsTimer:
      if (!m_remoteViewShown) ::SendMessageW(m_hWnd, WM_CLASS_AV_REQUEST_TEACHER_VIEWS, 0, 0);
      break;
    case kCancelViewsTimer:
      if (m_remoteViewShown) ::SendMessageW(m_hWnd, WM_CLASS_AV_CANCEL_TEACHER_VIEWS, 0, 0);
      ::KillTimer(m_hWnd, kCancelViewsTimer);
      break;
    case kTeacherScreenTimer: OnTeacherScreenTimer(); break;
    case kRoomRetryTimer: OnRoomRetryTimer(); break;
    case kLoginRetryTimer: OnLoginRetryTimer(); break;
    default: break;
  }
  return 0;
}

// The room receives a screen only on request, and the request timer stops once the teacher's
// camera shows: a share started after that is asked for when it is offered.
void CVideoViewDlg::OnTeacherScreenOffered() {
  ::SetTimer(m_hWnd, kTeacherScreenTimer, 5000, nullptr);
  if (g_classState == 1 && g_userManager.GetRole() != 1) RequestTeacherViews();
}

// The teacher's screen offered before class and no heartbeat for 5 s: the class is on.
void CVideoViewDlg::OnTeacherScreenTimer() {
  ::KillTimer(m_hWnd, kTeacherScreenTimer);
  const int role = g_userManager.GetRole();
  if (g_classState != 0 || role == 1) return;
  g_classState = 1;
  RequestTeacherViews();
  ::SetTimer(m_hWnd, kRequestViewsTimer, 2000, nullptr);
  const HWND main = Classroom().MainWindowHandle();
  if (main) {
    static const wchar_t kOpen[] = L"open";  // sent: valid during the call, the receiver copies it
    ::SendMessageW(main, WM_CLASS_BEGIN_SCREEN_SHARE_RECV, reinterpret_cast<WPARAM>(kOpen), 0);
    ::SendMessageW(main, WM_CLASS_IN_UPDATE_WINDOW, 0, 0);
  }
  if (role == 2) Classroom().RunPageScript(L"window.setClassStatus(1);");
  if (main) {
    ::KillTimer(main, 10010);
    ::SetTimer(main, 10002, 1000, nullptr);
  }
}

// ---- Teacher's views ---------------------------------------------------------------------------

void CVideoViewDlg::RequestTeacherViews() {
  const std::string teacher = CStringToAnsi(g_userManager.GetTeacherId());
  m_sdkWrapper.RequestViewList({teacher, teacher}, {av::View{av::VIDEO_SRC_TYPE_CAMERA, 1}, av::View{av::VIDEO_SRC_TYPE_SCREEN, 1}});
}

void CVideoViewDlg::CancelTeacherViews() {
  if (g_userManager.GetRole() != 1 && m_remoteCameraRender) ::ShowWindow(m_remoteCameraRender->GetSafeHwnd(), SW_HIDE);
  m_sdkWrapper.CancelAllView();
}

void CVideoViewDlg::ShowRemoteView(WPARAM wParam) {
  if (m_remoteViewShown || wParam != 0) return;
  m_remoteViewShown = true;
  if (m_remoteCameraRender) ::ShowWindow(m_remoteCameraRender->GetSafeHwnd(), SW_SHOW);
}

void CVideoViewDlg::ClearRemoteView(WPARAM wParam) {
  if (m_remoteCameraRender) m_remoteCameraRender->Clear();
  if (m_remoteViewShown) m_remoteViewShown = wParam != 0;
}

// ---- Microphone ----------------------------------------------------------------------------------

void CVideoViewDlg::OnOpenMic() {
  WriteLog(L"CVideoViewDlg::OnOpenMic->openmic", 1);
  m_sdkWrapper.OpenMic();
  m_micOn = true;  // the request, not its result: a later refusal clears it
}

void CVideoViewDlg::OnCloseMic() {
  WriteLog(L"CVideoViewDlg::OnCloseMic->closemic", 1);
  m_sdkWrapper.CloseMic();
  m_micOn = false;
}

// The room refused to open the microphone after all (an authority change or the device failed).
void CVideoViewDlg::OnMicOperated(WPARAM result, LPARAM operation) {
  if (result == 0 || operation != 1 || !m_micOn) return;
  CString line;
  line.Format(L"CVideoViewDlg: microphone not opened, code = <%d>", static_cast<int>(result));
  WriteLog(line, 1);
  m_micOn = false;
}

// The own camera or the screen video was refused after its open had been asked for.
void CVideoViewDlg::OnCameraOperated(WPARAM result, LPARAM operation) {
  if (result == 0 || operation != 1 || !m_cameraOn) return;
  CString line;
  line.Format(L"CVideoViewDlg: camera not opened, code = <%d>", static_cast<int>(result));
  WriteLog(line, 1);
  m_cameraOn = false;
  Classroom().OnOwnCameraFailed(static_cast<int>(result));
}

void CVideoViewDlg::OnScreenOperated(WPARAM result, LPARAM operation) {
  if (result == 0 || operation != 1) return;
  CString line;
  line.Format(L"CVideoViewDlg: screen video not opened, code = <%d>", static_cast<int>(result));
  WriteLog(line, 1);
  Classroom().OnScreenShareFailed(static_cast<int>(result));
}

// ---- Audio devices that came or went ---------------------------------------------------------------

void CVideoViewDlg::OnAudioDeviceDetected(DeviceOpNotice* notice) {
  std::unique_ptr<DeviceOpNotice> owned(notice);
  if (!owned) return;
  if (owned->kind == 1) {
    m_micList.clear();
    m_sdkWrapper.GetMicList(m_micList);
    if (m_micOn) ::SendMessageW(m_hWnd, WM_CLASS_AV_OPEN_MIC, 0, 0);  // again, on the current device
    if (CComboUI* combo = Classroom().DeviceCombo(L"combomic")) {
      DeviceComboList::Fill(combo, m_micList, DeviceComboList::Tip::DeviceName, true);
      combo->SelectItem(std::max(0, DeviceComboList::IndexOf(m_micList, m_sdkWrapper.GetMicId())));
    }
  } else if (owned->kind == 0) {
    m_playerList.clear();
    m_sdkWrapper.GetPlayerList(m_playerList);
    if (CComboUI* combo = Classroom().DeviceCombo(L"comboplayer")) {
      DeviceComboList::Fill(combo, m_playerList, DeviceComboList::Tip::DeviceName, true);
      combo->SelectItem(std::max(0, DeviceComboList::IndexOf(m_playerList, m_sdkWrapper.GetPlayerId())));
    }
  } else {
    CString line;
    line.Format(L"CVideoViewDlg: audio device notice of kind %d dropped", owned->kind);
    WriteLog(line, 1);
  }
}

// ---- Device check ------------------------------------------------------------------------------------

void CVideoViewDlg::OpenDeviceCheck() {
  ::SendMessageW(m_hWnd, WM_CLASS_RELAYOUT, 0, 0);
  if (CPipe* loopback = Classroom().DeviceLoopback()) {
    loopback->StartRecording();
    loopback->StartPlayback();
  }
  const auto reselect = [](CComboUI* combo) {
    if (combo) combo->SelectItem(std::max(0, combo->GetCurSel()), false);
  };
  if (!m_cameraList.empty()) {
    reselect(Classroom().DeviceCombo(L"combocamrea"));
    if (g_userManager.GetRole() == 1) Classroom().OpenOwnCamera();
  }
  if (!m_micList.empty()) reselect(Classroom().DeviceCombo(L"combomic"));
  Classroom().ShowDeviceDialog();
}

// ---- Render input ----------------------------------------------------------------------------------

void CVideoViewDlg::OnRenderButtonDown(VideoRender&) {
  if (HWND main = Classroom().MainWindowHandle()) {
    ::SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetWindowPos(main, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
}

void CVideoViewDlg::OnRenderDoubleClick(VideoRender&) {
  if (g_userManager.GetRole() == 1) return;
  const HWND buttons = Classroom().FullScreenButtonWindow();
  if (!buttons) return;
  ::SendMessageW(buttons, Classroom().IsEnlargeButtonVisible() ? WM_CLASS_VIDEO_ENLARGE : WM_CLASS_VIDEO_SHRINK, 0, 0);
}

// F2 push-to-talk: each hot-key message counts; the first opens the microphone. A student speaks
// only once the teacher gave the microphone (btnF2Speak enabled); the flag follows what opened.
void CVideoViewDlg::OnRenderHotKey(VideoRender& render, WPARAM id) {
  if (&render != m_ownCameraRender.get() || m_f2HotKeyId == 0 || id != m_f2HotKeyId) return;
  if (g_speakMode != 2 || g_uiState != 2) return;
  IVideoViewClassroom& classroom = Classroom();
  classroom.CountF2Press();
  if (m_micOn) return;
  const int role = g_userManager.GetRole();
  if (role == 3 && !classroom.IsF2SpeakEnabled()) return;
  if (!classroom.IsMixerMicOn()) return;
  const int result = m_sdkWrapper.OpenMic();
  if (result != 0) {
    CString line;
    line.Format(L"CVideoViewDlg: F2 microphone not opened, code = <%d>", result);
    WriteLog(line, 1);
    return;
  }
  m_micOn = true;
  OutputDebugStringW(L"Speak Begin-------------------------------------------------------------\r\n");
  classroom.SetF2SpeakImage(role == 3 ? L"f_45.png" : L"1-4.png");
}
