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
// what it defers from there to the main loop waits in the queue, as it did with a separate thread.
TEST(MainMessageLoopMultithreadedWin, EngineWorkIsNotTheMainThread) {
  MainMessageLoopMultithreadedWin loop;
  bool onMain = true;
  bool deferredRan = false;
  CefPostTask(TID_UI, CefCreateClosureTask([&] {
                onMain = loop.RunsTasksOnCurrentThread();
                if (!onMain) loop.PostCallback([&] { deferredRan = true; });
              }));
  for (int i = 0; i < 20; ++i) CefDoMessageLoopWork();
  EXPECT_FALSE(onMain);
  EXPECT_TRUE(loop.RunsTasksOnCurrentThread());
  EXPECT_EQ(loop.QueuedTaskCount(), 1u);
  EXPECT_FALSE(deferredRan);
}

TEST(MainMessageLoopMultithreadedWin, WithoutRunTasksWaitAndAreReleasedUnrunAtDestruction) {
  std::vector<int> log;
  bool destroyed = false;
  {
    MainMessageLoopMultithreadedWin loop;
    loop.PostTask(new ProbeTask(&log, 1, &destroyed));
    std::thread([&] { loop.PostCallback([&] { log.push_back(2); }); }).join();
    EXPECT_EQ(loop.QueuedTaskCount(), 2u);
    loop.Quit();  // only queues, as every post does before Run
    EXPECT_EQ(loop.QueuedTaskCount(), 3u);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_FALSE(destroyed);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(MainMessageLoop::Get(), nullptr);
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
