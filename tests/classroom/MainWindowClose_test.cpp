// Closing the classroom window in each state: the leave messages queued in order, the workers'
// flags cleared, the audio/video exit chain asked for only when there is a session, and the message
// loop ended within its bounds (a second after a start-page close, 10 s when the exit chain never
// answers). The pauses are timers: the virtual clock walks through them.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "classroom/WindowMessages.h"
#include "tests/classroom/MainWindowFixture.h"
#include "tests/fixtures/LoopbackHttpServer.h"

using mainwindowtest::MainWindowTest;

namespace {

using mainwindowtest::g_avLeaves;
using mainwindowtest::g_videoViewProc;
using mainwindowtest::SilentExitChain;

std::vector<std::string> QueuedMessages() {
  std::vector<std::string> texts;
  CustomMsgItem item;
  while (g_messageManager.m_outCustomQueue.Pop(item)) texts.push_back(item.elem.data());
  return texts;
}

const char kEndClass[] = "{\"data\":{\"type\":\"endclass\",\"userid\":\"\"},\"type\":\"native\"}\n";
const char kOutline[] = "{\"type\":\"outline\"}\n";

}  // namespace

class MainWindowCloseTest : public MainWindowTest {
 protected:
  CMainWindow* OpenInClass(int role, int classState, bool loggedIn) {
    Clock::UseVirtual(1000000);
    CMainWindow* window = Open(role);
    if (!window) return nullptr;
    window->ShowWindow(true, false);
    g_uiState = 2;
    g_classState = classState;
    g_heartbeatRunning = g_receiveRunning = g_sendRunning = g_speedThreadsRunning = true;
    window->VideoView().m_imLoggedIn = loggedIn;
    g_avLeaves = 0;
    const HWND view = window->VideoViewWindow();
    g_videoViewProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SilentExitChain)));
    return window;
  }

  // Walks the virtual clock forward; true when the loop was told to quit meanwhile.
  bool After(std::uint64_t ms) {
    Clock::Advance(ms);
    return Drain();
  }

  void Close() { window_->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }

  void TearDown() override {
    if (window_ && g_videoViewProc)
      ::SetWindowLongPtrW(window_->VideoViewWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_videoViewProc));
    g_videoViewProc = nullptr;
    if (window_) window_->VideoView().m_imLoggedIn = false;
    g_heartbeatRunning = g_receiveRunning = g_sendRunning = g_speedThreadsRunning = false;
    MainWindowTest::TearDown();
  }
};

TEST_F(MainWindowCloseTest, OnTheStartPageQuitsAfterOneSecond) {
  Clock::UseVirtual(1000000);
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  window->ShowWindow(true, false);
  g_speedThreadsRunning = true;
  Close();
  EXPECT_FALSE(::IsWindowVisible(window->GetHWND()));
  EXPECT_FALSE(g_speedThreadsRunning);
  EXPECT_FALSE(After(999));
  Close();  // a second close while the first runs changes nothing
  EXPECT_TRUE(After(1));
  EXPECT_FALSE(After(5000));
  EXPECT_TRUE(QueuedMessages().empty());
}

TEST_F(MainWindowCloseTest, TeacherInClassEndsTheClassThenLeavesTheRoom) {
  CMainWindow* window = OpenInClass(1, 1, true);
  ASSERT_NE(window, nullptr);
  Close();
  EXPECT_EQ(2, g_classState.load());
  EXPECT_EQ((std::vector<std::string>{kEndClass, kOutline}), QueuedMessages());
  EXPECT_TRUE(g_sendRunning) << "the send pump gets its time to send them";
  EXPECT_FALSE(After(500));
  EXPECT_FALSE(g_heartbeatRunning);
  EXPECT_FALSE(g_receiveRunning);
  EXPECT_FALSE(g_sendRunning);
  EXPECT_FALSE(g_speedThreadsRunning);
  EXPECT_FALSE(g_quitRequested);
  EXPECT_EQ(0, g_avLeaves);
  EXPECT_FALSE(After(500));
  EXPECT_TRUE(g_quitRequested);
  EXPECT_EQ(1, g_avLeaves);
  // The exit chain never answers: the watchdog ends the loop after 10 s.
  EXPECT_FALSE(After(9999));
  const std::size_t logMark = mainwindowtest::OwnLogLines().size();
  EXPECT_TRUE(After(1));
  EXPECT_TRUE(mainwindowtest::LogHas(mainwindowtest::OwnLogLines(), "exit chain did not end within 10 s", logMark));
}

TEST_F(MainWindowCloseTest, StudentWhoNeverLoggedInQuitsWithoutTheExitChain) {
  CMainWindow* window = OpenInClass(3, 1, false);
  ASSERT_NE(window, nullptr);
  g_messageManager.AppendRawMessages(std::vector<TIMMessage>(3));
  Close();
  EXPECT_EQ((std::vector<std::string>{kOutline}), QueuedMessages());
  EXPECT_FALSE(After(500));
  EXPECT_EQ(0u, g_messageManager.RawMessageCount());
  EXPECT_TRUE(After(500));
  EXPECT_EQ(0, g_avLeaves);
}

TEST_F(MainWindowCloseTest, BeforeTheClassNothingIsSentAndTheRoomIsLeft) {
  CMainWindow* window = OpenInClass(2, 0, true);
  ASSERT_NE(window, nullptr);
  Close();
  EXPECT_FALSE(g_heartbeatRunning) << "nothing to send: the workers stop at once";
  EXPECT_TRUE(QueuedMessages().empty());
  EXPECT_EQ(0, g_classState.load());
  EXPECT_FALSE(After(500));
  EXPECT_EQ(1, g_avLeaves);
}

TEST_F(MainWindowCloseTest, TheWindowManagersCloseTakesTheSameWay) {
  CMainWindow* window = OpenInClass(3, 1, false);
  ASSERT_NE(window, nullptr);
  window->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_TRUE(::IsWindow(window->GetHWND())) << "the window stays until the loop has ended";
  EXPECT_EQ((std::vector<std::string>{kOutline}), QueuedMessages());
  EXPECT_FALSE(After(500));
  EXPECT_TRUE(After(500));
}

// The download worker the window starts closes it the usual way once a file is in place, and marks
// the lesson's download finished.
TEST_F(MainWindowCloseTest, AFinishedDownloadClosesTheWindow) {
  vekotest::LoopbackHttpServer server;
  server.Set("/VekoSetup.pkg", vekotest::HttpReply::Generated(512 * 1024, 64 * 1024));
  const std::filesystem::path target =
      std::filesystem::temp_directory_path() / ("veko_window_download_" + std::to_string(::getpid()));
  Clock::UseVirtual(1000000);
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  window->ShowWindow(true, false);
  g_userManager.SetDownloadFinished(false);
  ASSERT_TRUE(g_downloadThread.IsRunning());

  g_downloadThread.AddTask(DownloadTask::Make(server.Url("/VekoSetup.pkg"), target.string()));
  // The worker's sends are answered here; the close hides the window.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (::IsWindowVisible(window->GetHWND()) && std::chrono::steady_clock::now() < end) {
    Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(::IsWindowVisible(window->GetHWND()));
  EXPECT_EQ(512u * 1024, std::filesystem::file_size(target));
  for (int i = 0; i < 400 && !g_userManager.GetDownloadFinished(); ++i) {
    Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(g_userManager.GetDownloadFinished());
  EXPECT_TRUE(After(1000)) << "the start page's close ends the loop";
  std::filesystem::remove(target);
}
