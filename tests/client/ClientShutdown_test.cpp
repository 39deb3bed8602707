// The client's teardown after its message loop: every worker joined before the window goes, a
// worker stuck on a silent back office named and the window kept for it, the shutdown watchdog,
// and start-close cycles that leave no thread behind.
#include <dirent.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "app/main/ClientShutdown.h"
#include "app/main/ShutdownWatchdog.h"
#include "app/net/HttpClient.h"
#include "tests/classroom/MainWindowFixture.h"
#include "tests/fixtures/LoopbackHttpServer.h"

using mainwindowtest::MainWindowTest;
using namespace std::chrono_literals;

namespace {

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

int TaskCount() {
  int count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
    closedir(tasks);
  }
  return count;
}

}  // namespace

TEST_F(MainWindowTest, JoinsTheWorkersThenDeletesTheWindow) {
  ASSERT_NE(Open(3), nullptr);
  std::atomic<bool> ended{false};
  ASSERT_TRUE(g_classroomThreads.Start("heartbeat", [&] {
    while (g_heartbeatRunning) g_classroomThreads.SleepFor(60000);
    ended = true;
    return DWORD{0};
  }));
  g_heartbeatRunning = true;
  EXPECT_TRUE(ShutDownClient(window_, 5s));
  EXPECT_TRUE(ended);
  EXPECT_EQ(window_, nullptr);
  EXPECT_EQ(g_mainWindow.load(), nullptr);
  EXPECT_EQ(g_messageManager.GetMainWindowHandle(), nullptr);
  EXPECT_FALSE(g_downloadThread.IsRunning());
}

TEST_F(MainWindowTest, NamesAWorkerStuckOnASilentBackOfficeAndKeepsTheWindow) {
  auto server = std::make_unique<vekotest::LoopbackHttpServer>();
  server->Set("/api/setClassIng", vekotest::HttpReply::NeverAnswer());
  ASSERT_NE(Open(1), nullptr);
  const std::string url = server->Url("/api/setClassIng");
  ASSERT_TRUE(g_classroomThreads.Start("class-state report", [url] {
    CHttpClient::PostForm(url, "isClass=2", 30);
    return DWORD{0};
  }));
  ASSERT_TRUE(WaitUntil([&] { return server->RequestCount("/api/setClassIng") > 0; }, 5s));
  const std::size_t logMark = mainwindowtest::OwnLogLines().size();
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_FALSE(ShutDownClient(window_, 300ms));
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 3s);
  EXPECT_NE(window_, nullptr) << "the stuck worker may still use it";
  const auto log = mainwindowtest::OwnLogLines();
  EXPECT_TRUE(mainwindowtest::LogHas(log, "still running after the stop deadline: class-state report", logMark));
  EXPECT_TRUE(mainwindowtest::LogHas(log, "a classroom worker did not end", logMark));
  server.reset();  // the connection drops and the request ends
  EXPECT_TRUE(g_classroomThreads.StopAll(10s));
}

TEST(ShutdownWatchdog, FiresOnlyWhenTheTeardownOverruns) {
  std::atomic<int> fired{0};
  { ShutdownWatchdog quick(2s, [&] { ++fired; }); }
  EXPECT_EQ(0, fired.load());
  {
    ShutdownWatchdog slow(50ms, [&] { ++fired; });
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_EQ(1, fired.load());
}

TEST_F(MainWindowTest, StartAndCloseCyclesLeaveNoThreadBehind) {
  auto cycle = [this] {
    Clock::UseVirtual(1000000);
    CMainWindow* window = Open(3);
    ASSERT_NE(window, nullptr);
    window->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    Clock::Advance(1000);
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(ShutDownClient(window_, 5s));
    Drain();
    Clock::UseReal();
  };
  cycle();  // the layers' own threads (logging, display, messaging) start once
  const int before = TaskCount();
  for (int i = 0; i < 3; ++i) cycle();
  // A library's short-lived helper thread may still be ending on a loaded machine; one left
  // behind by each cycle never does.
  EXPECT_TRUE(WaitUntil([&] { return TaskCount() <= before; }, 10s)) << TaskCount() << " tasks, " << before << " before";
}
