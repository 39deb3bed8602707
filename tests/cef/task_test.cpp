/*
 * Posts closures as tasks and turns the message loop by hand on the thread that runs the tests,
 * which answers as both the UI and the IO thread. A posted closure waits until the loop turns, so
 * a test has to pump before it looks at what the closure changed. The closures write to locals of
 * the test by reference.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/cef/CefApp.h"
#include "platform/cef/CefTask.h"

namespace {

// Gives up after five seconds without a word, so callers check the condition again afterwards.
void PumpUntil(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < deadline) CefDoMessageLoopWork();
}

TEST(CefTask, UiAndIoAreTheMainThread) {
  EXPECT_TRUE(CefCurrentlyOn(TID_UI));
  EXPECT_TRUE(CefCurrentlyOn(TID_IO));
  EXPECT_FALSE(CefCurrentlyOn(TID_RENDERER));
  bool onUi = true;
  std::thread([&] { onUi = CefCurrentlyOn(TID_UI) || CefCurrentlyOn(TID_IO); }).join();
  EXPECT_FALSE(onUi);
}

TEST(CefTask, TasksFromAnyThreadRunOnTheMainThreadInOrder) {
  std::vector<int> order;
  std::vector<bool> onUi;
  std::thread worker([&] {
    for (int i = 0; i < 50; ++i)
      CefPostTask(TID_UI, CefCreateClosureTask([&, i] {
                    order.push_back(i);
                    onUi.push_back(CefCurrentlyOn(TID_UI));
                  }));
  });
  // With the worker joined, all 50 tasks are queued before the first can run.
  worker.join();
  EXPECT_TRUE(order.empty());  // nothing runs before the loop turns
  PumpUntil([&] { return order.size() == 50; });
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(order[i], i);
    EXPECT_TRUE(onUi[i]);
  }
}

TEST(CefTask, RendererThreadIsRefusedAndTheTaskReleased) {
  int runs = 0;
  EXPECT_FALSE(CefPostTask(TID_RENDERER, CefCreateClosureTask([&] { ++runs; })));
  EXPECT_FALSE(CefPostTask(TID_UI, nullptr));
  // Ten turns would run the refused closure if it had been queued after all.
  for (int i = 0; i < 10; ++i) CefDoMessageLoopWork();
  EXPECT_EQ(runs, 0);
}

TEST(CefTask, DelayedTaskWaits) {
  auto start = std::chrono::steady_clock::now();
  bool ran = false;
  CefPostDelayedTask(TID_UI, CefCreateClosureTask([&] { ran = true; }), 50);
  PumpUntil([&] { return ran; });
  EXPECT_TRUE(ran);
  // Five milliseconds of slack allow for timer rounding.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));
}

TEST(CefTask, RunMessageLoopEndsOnQuitFromAnotherThread) {
  std::thread quitter([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    CefQuitMessageLoop();
  });
  CefRunMessageLoop();
  quitter.join();
  SUCCEED();
}

TEST(CefTask, ExecuteProcessNeverClaimsTheProcess) {
  EXPECT_EQ(CefExecuteProcess(CefMainArgs(), nullptr, nullptr), -1);
}

}  // namespace
