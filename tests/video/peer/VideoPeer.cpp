// One member of a two-process lesson for the tests: a video view in a plain window on the display,
// logged in through the messaging broker and in the lecture's AV room of the program folder's
// config.ini (AvBackend=local). The teacher opens its camera (the test pattern); the student asks
// for the teacher's views every 2 s, as in class. Lines on stdout: "ROOM" once in the room,
// "SHOWN" when the teacher's camera view is shown. A line "quit" on stdin leaves the room, logs
// out and ends the process with 0.
//
// Usage: video_peer teacher|student <x> <y>; VIDEO_PEER_SIG holds the user signature.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "app/Globals.h"
#include "classroom/WindowMessages.h"
#include "media/av/IVideoViewClassroom.h"
#include "media/av/VideoViewDlg.h"
#include "media/im/UserManager.h"
#include "platform/win32/gtk/GtkDisplay.h"
#include "platform/win32/windows.h"

namespace {

constexpr UINT kQuitCommand = WM_APP + 0x51;
constexpr UINT_PTR kWatchTimer = 1;

// The windows around the view that the peer has none of.
class PeerClassroom : public IVideoViewClassroom {
 public:
  HWND MainWindowHandle() override { return nullptr; }
  void AppendEnterClassFailedLine() override { std::puts("FAILED"); }
  bool IsNormalLayout() override { return false; }
  bool IsTextAllowed() override { return true; }
  void OpenOwnCamera() override {}
  void OnOwnCameraFailed(int) override {}
  void OnScreenShareFailed(int) override {}
  void CountF2Press() override {}
  bool IsF2SpeakEnabled() override { return false; }
  void SetF2SpeakImage(const wchar_t*) override {}
  void HideLoginWait() override {}
  void ShowForceOffline() override {}
  bool IsMixerMicOn() override { return true; }
  CComboUI* DeviceCombo(const wchar_t*) override { return nullptr; }
  CPipe* DeviceLoopback() override { return nullptr; }
  void ShowDeviceDialog() override {}
  HWND FullScreenButtonWindow() override { return nullptr; }
  bool IsEnlargeButtonVisible() override { return false; }
  void RunPageScript(const wchar_t*) override {}
};

CVideoViewDlg* g_view = nullptr;
bool g_teacher = false;
bool g_roomSaid = false;
bool g_shownSaid = false;

void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

// Once a second: report the states, and the teacher's camera goes on once in the room.
void OnWatch() {
  if (!g_roomSaid && g_view->m_inAvRoom) {
    g_roomSaid = true;
    Say("ROOM");
    if (g_teacher) {
      if (g_view->m_sdkWrapper.OpenCamera() == 0) {
        g_view->m_cameraOn = true;
        ShowWindow(g_view->m_ownCameraRender->GetSafeHwnd(), SW_SHOW);
      } else {
        Say("NOCAMERA");
      }
    } else {
      g_classState = 1;
      SetTimer(g_view->GetHWND(), CVideoViewDlg::kRequestViewsTimer, 2000, nullptr);
    }
  }
  if (!g_shownSaid && g_view->m_remoteViewShown) {
    g_shownSaid = true;
    Say("SHOWN");
  }
}

LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kWatchTimer) {
    OnWatch();
    return 0;
  }
  if (message == kQuitCommand) {
    g_quitRequested = true;
    ::SendMessageW(g_view->GetHWND(), WM_CLASS_AV_LEAVE, 0, 0);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || (std::strcmp(argv[1], "teacher") != 0 && std::strcmp(argv[1], "student") != 0)) {
    std::fprintf(stderr, "usage: %s teacher|student <x> <y>\n", argv[0]);
    return 2;
  }
  const char* sig = std::getenv("VIDEO_PEER_SIG");
  if (!sig || !*sig) {
    std::fprintf(stderr, "VIDEO_PEER_SIG is not set\n");
    return 2;
  }
  if (!GtkDisplay::Install()) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  g_teacher = std::strcmp(argv[1], "teacher") == 0;
  const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);

  g_uiState = 2;
  g_userManager.SetRole(g_teacher ? 1 : 3);
  g_userManager.SetTeacherId(CString(L"teacher1"));
  g_userManager.SetLectureId(5150);
  LoginInfo info;
  info[LoginInfo::kIdentifier] = g_teacher ? L"teacher1" : L"student1";
  info[LoginInfo::kUserSig] = CString(std::wstring(sig, sig + std::strlen(sig)).c_str());
  info[LoginInfo::kSdkAppId] = L"1400028096";
  g_userManager.SetLoginInfo(info);

  WNDCLASSEXW wc;
  wc.lpfnWndProc = HostProc;
  wc.lpszClassName = L"VideoPeerHost";
  RegisterClassExW(&wc);
  const HWND host = CreateWindowExW(0, L"VideoPeerHost", g_teacher ? L"teacher" : L"student", WS_POPUP | WS_VISIBLE, x, y,
                                    640, 480, nullptr, nullptr, nullptr, nullptr);
  PeerClassroom classroom;
  CVideoViewDlg view;
  g_view = &view;
  view.SetClassroomLinks(&classroom);
  view.Create(host, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 640, 480);
  SetTimer(host, kWatchTimer, 200, nullptr);
  view.Login(true);

  // Commands come on stdin (closed after the last one); the window's thread acts on them.
  std::thread commands([host] {
    std::string line;
    while (std::getline(std::cin, line))
      if (line == "quit") PostMessageW(host, kQuitCommand, 0, 0);
  });

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  Say("QUIT");
  KillTimer(host, kWatchTimer);
  commands.join();
  g_view = nullptr;
  return 0;
}
