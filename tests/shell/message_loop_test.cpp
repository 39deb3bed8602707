#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/cef/CefApp.h"
#include "platform/win32/winuser.h"
#include "shell/browser/MainMessageLoopMultithreadedWin.h"
#include "shell/browser/MainMessageLoopStd.h"

namespace {

using client::MainMessageLoop;
using client::MainMessageLoopMultithreadedWin;

// Counts runs and notices its own destruction.
class ProbeTask : public CefTask {
 public:
  ProbeTask(std::vector<int>* log, int id, bool* destroyed) : log_(log), id_(id), destroyed_(destroyed) {}
  ~ProbeTask() override {
    if (destroyed_) *destroyed_ = true;
  }
  void Execute() override { log_->push_back(id_); }

 private:
  std::vector<int>* log_;
  int id_;
  bool* destroyed_;
  IMPLEMENT_REFCOUNTING(ProbeTask);
};

TEST(MainMessageLoopMultithreadedWin, RunsTasksOnlyOnTheBuildingThread) {
  MainMessageLoopMultithreadedWin loop;
  EXPECT_EQ(MainMessageLoop::Get(), &loop);
  EXPECT_TRUE(loop.RunsTasksOnCurrentThread());
  bool elsewhere = true;
  std::thread([&] { elsewhere = loop.RunsTasksOnCurrentThread(); }).join();
  EXPECT_FALSE(elsewhere);
}

// Engine callbacks run on the main thread here, but the shell must see them as the engine's thread:
// what it defers from there runs after the callback, from the main thread's loop.
TEST(MainMessageLoopMultithreadedWin, EngineWorkIsNotTheMainThreadAndItsDeferredWorkRunsAfterIt) {
  MainMessageLoopMultithreadedWin loop;
  bool onMain = true;
  int deferredRuns = 0;
  CefPostTask(TID_UI, CefCreateClosureTask([&] {
                onMain = loop.RunsTasksOnCurrentThread();
                if (!onMain) loop.PostCallback([&] { ++deferredRuns; });
              }));
  for (int i = 0; i < 20; ++i) CefDoMessageLoopWork();
  EXPECT_FALSE(onMain);
  EXPECT_TRUE(loop.RunsTasksOnCurrentThread());
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_EQ(deferredRuns, 1);
}

// The classroom runs the DirectUI loop, never Run: tasks run from whatever loop dispatches the
// main thread's messages, in the order posted and once; Quit then ends nothing.
TEST(MainMessageLoopMultithreadedWin, WithoutRunTasksRunFromTheThreadsOwnLoopInOrderOnceAndQuitDoesNothing) {
  std::vector<int> log;
  bool destroyed = false;
  MainMessageLoopMultithreadedWin loop;
  loop.PostTask(new ProbeTask(&log, 1, &destroyed));
  std::thread([&] { loop.PostCallback([&] { log.push_back(2); }); }).join();
  loop.PostCallback([&] { log.push_back(3); });
  loop.Quit();
  bool sawQuit = false;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    sawQuit = sawQuit || msg.message == WM_QUIT;
    DispatchMessageW(&msg);
  }
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(destroyed);  // the message's reference was the last one
  EXPECT_FALSE(sawQuit);
  EXPECT_EQ(loop.QueuedTaskCount(), 0u);
  EXPECT_FALSE(loop.IsRunning());
}

TEST(MainMessageLoopMultithreadedWin, TasksStillOnTheirWayAreReleasedUnrunAtDestruction) {
  std::vector<int> log;
  bool destroyed = false;
  {
    MainMessageLoopMultithreadedWin loop;
    loop.PostTask(new ProbeTask(&log, 1, &destroyed));
    EXPECT_FALSE(destroyed);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(MainMessageLoop::Get(), nullptr);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(MainMessageLoopMultithreadedWin, TasksPostedBeforeRunGoFirstAndOnceThenQuitEndsWithZero) {
  std::vector<int> log;
  bool destroyed = false;
  MainMessageLoopMultithreadedWin loop;
  loop.PostTask(new ProbeTask(&log, 1, &destroyed));
  loop.PostCallback([&] { log.push_back(2); });
  // Posted once Run has started, from the loop itself and from a worker.
  loop.PostCallback([&] {
    loop.PostCallback([&] { log.push_back(4); });
    std::thread([&] {
      loop.PostCallback([&] {
        log.push_back(5);
        loop.Quit();
      });
    }).join();
  });
  loop.PostCallback([&] { log.push_back(3); });
  EXPECT_EQ(loop.Run(), 0);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(destroyed);  // the message's reference was the last one
  EXPECT_EQ(loop.QueuedTaskCount(), 0u);
}

TEST(MainMessageLoopStd, TasksGoToTheEngineUiThread) {
  client::MainMessageLoopStd loop;
  EXPECT_TRUE(loop.RunsTasksOnCurrentThread());
  std::vector<int> log;
  std::thread([&] { loop.PostCallback([&] { log.push_back(1); }); }).join();
  loop.PostCallback([&] {
    log.push_back(2);
    loop.Quit();
  });
  EXPECT_EQ(loop.Run(), 0);
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  bool elsewhere = true;
  std::thread([&] { elsewhere = loop.RunsTasksOnCurrentThread(); }).join();
  EXPECT_FALSE(elsewhere);
}

}  // namespace
