// The video view in a classroom stand-in, for the tests of its connection and its routing: a
// program folder with the loopback audio/video SDK, the in-process messaging bus, a virtual clock
// for the timers, a main-window stand-in that records what it is sent, and a pump that can re-arm
// forced failures just before the view sees each one.
#pragma once

#include <gtest/gtest.h>

#include <json/json.h>

#include "app/Globals.h"
#include "classroom/WindowMessages.h"
#include "media/av/VideoViewDlg.h"
#include "media/av/VideoViewWindow.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/av/AVLoopbackControl.h"
#include "platform/av/qavsdk.h"
#include "platform/im/BusTransport.h"
#include "platform/im/imcore.h"
#include "platform/win32/Clock.h"
#include "tests/video/VideoTestSupport.h"
#include "tests/win32/TestWindow.h"

namespace videotest {

// Made before main: the program folder (and so the SDK's backend) is fixed at its first use.
inline const std::string kFolder = [] {
  const std::string folder = MakeProgramFolder("[Config]\r\nAvBackend=loopback\r\n");
  avtest::UseProgramFolder(folder);
  return folder;
}();

using Op = av::AVLoopbackControl::Op;

inline av::AVLoopbackControl* Control() {
  HMODULE module = LoadLibraryA("qavsdk.dll");
  auto get = reinterpret_cast<AVAPI_GetLoopbackControlFn>(GetProcAddress(module, "AVAPI_GetLoopbackControl"));
  return get ? get() : nullptr;
}

inline LoginInfo Credentials(const wchar_t* signature = L"sig-student1") {
  LoginInfo info;
  info[LoginInfo::kIdentifier] = L"student1";
  info[LoginInfo::kUserSig] = signature;
  info[LoginInfo::kSdkAppId] = L"1400028096";
  return info;
}

class VideoViewFixture : public ::testing::Test {
 public:
  void SetUp() override {
    Clock::UseVirtual(1'000'000);
    TIMManager::get().SetTransportFactory([bus = bus] { return std::make_unique<veko::im::BusTransport>(bus); });
    g_uiState = 2;
    g_classState = 0;
    g_quitRequested = false;
    g_userManager.SetRole(3);
    g_userManager.SetLectureId(4321);
    g_userManager.SetTeacherId(CString(L"teacher1"));
    g_userManager.SetNickname(CString(L"小明"));
    g_userManager.SetHeadImage(CString(L"http://x/h\"1.png"));
    g_userManager.SetSex(1);
    g_userManager.SetLoginInfo(Credentials());
    g_messageManager.m_outCustomQueue.Clear();
    mainHandler = [this](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
      if (msg == WM_CLASS_LOGIN_WAIT) loginWait.push_back(wp);
      if (msg >= WM_USER) mainMessages.push_back(msg);
      if (msg == WM_TIMER) mainTimers.push_back(wp);
      return DefWindowProcW(h, msg, wp, lp);
    };
    main = MakeWindow(&mainHandler);
    classroom.mainWindow = main;
    view.SetClassroomLinks(&classroom);
    ASSERT_NE(view.Create(host.Handle(), L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 640, 480), nullptr);
    control = Control();
    ASSERT_NE(control, nullptr);
    logMark = videotest::LogLines(kFolder).size();
  }
  void TearDown() override {
    g_quitRequested = false;
    g_uiState = 1;
    view.m_sdkWrapper.DestroyContext();
    TIMManager::get().Uninit();
    DestroyWindow(main);
    Clock::UseReal();
  }

  // Handles what arrives, re-arming forced failures just before the view sees each one: the view
  // retries from inside its handler.
  bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      MSG msg;
      bool any = false;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        any = true;
        if (msg.message == WM_QUIT) {
          quits++;
          continue;
        }
        if (beforeDispatch) beforeDispatch(msg);
        DispatchMessageW(&msg);
      }
      if (!any) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  void Settle(int ms = 100) { PumpUntil([] { return false; }, ms); }
  void Advance(int ms) {
    Clock::Advance(static_cast<std::uint64_t>(ms));
    Settle(50);
  }
  bool InRoom() { return PumpUntil([&] { return view.m_inAvRoom.load(); }); }
  void EnterClass() {
    view.Login(true);
    ASSERT_TRUE(InRoom());
    Settle();
  }
  // Lines of this test's log that contain text.
  int LogLines(const std::string& text) const { return LogLinesContaining(kFolder, text, logMark); }
  std::vector<std::string> SentCustom() {
    std::vector<std::string> out;
    CustomMsgItem item;
    while (g_messageManager.m_outCustomQueue.Pop(item)) out.push_back(item.elem.data());
    return out;
  }
  // The quit reached this thread's queue.
  bool Quits() {
    return PumpUntil([&] { return quits > 0; });
  }

  std::shared_ptr<veko::im::GroupBus> bus = std::make_shared<veko::im::GroupBus>();
  av::AVLoopbackControl* control = nullptr;
  Handler mainHandler;
  HWND main = nullptr;
  std::vector<WPARAM> loginWait;
  std::vector<UINT> mainMessages;
  std::vector<WPARAM> mainTimers;
  HostWindow host;
  FakeClassroom classroom;
  CVideoViewDlg view;
  std::function<void(const MSG&)> beforeDispatch;
  int quits = 0;
  std::size_t logMark = 0;
};

}  // namespace videotest
