/*
 * Runs real threads through ClassroomThreads to check how named workers start, stop and report
 * their exit codes. Each test has its own object, but the heartbeat flag is global to the process.
 * Workers capture locals by reference, so each test ends them before it returns.
 */
#include "classroom/ClassroomThreads.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "platform/win32/windows.h"

using namespace std::chrono_literals;

TEST(ClassroomThreads, ANameRunsOnceAtATimeAndKeepsItsExitCode) {
  ClassroomThreads threads;
  std::atomic<bool> release{false};
  ASSERT_TRUE(threads.Start("pump", [&] {
    while (!release) std::this_thread::sleep_for(1ms);
    return DWORD{7};
  }));
  // The first worker still waits for release, so the name is taken.
  EXPECT_FALSE(threads.Start("pump", [] { return DWORD{0}; }));
  EXPECT_TRUE(threads.IsRunning("pump"));
  release = true;
  EXPECT_TRUE(threads.Stop("pump", 2s));
  EXPECT_FALSE(threads.IsRunning("pump"));
  EXPECT_EQ(threads.ExitCode("pump"), 7);
  EXPECT_TRUE(threads.Start("pump", [] { return DWORD{1}; }));
  EXPECT_TRUE(threads.StopAll(2s));
  EXPECT_EQ(threads.ExitCode("pump"), 1);
}

TEST(ClassroomThreads, StopAllClearsTheFlagsAndCutsSleepsShort) {
  ClassroomThreads threads;
  g_heartbeatRunning = true;
  ASSERT_TRUE(threads.Start("heartbeat", [&] {
    while (g_heartbeatRunning) threads.SleepFor(60000);
    return DWORD{0};
  }));
  auto begin = std::chrono::steady_clock::now();
  // The worker sleeps for 60 s at a time; unless StopAll woke it, the cleared flag would go unseen
  // past the 5 s limit.
  EXPECT_TRUE(threads.StopAll(5s));
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 2s);
  EXPECT_FALSE(g_heartbeatRunning);
}

TEST(ClassroomThreads, StopAllNamesAWorkerThatOutlivesTheDeadline) {
  ClassroomThreads threads;
  std::atomic<bool> release{false};
  ASSERT_TRUE(threads.Start("stuck", [&] {
    while (!release) std::this_thread::sleep_for(1ms);
    return DWORD{0};
  }));
  // release is still false, so the 50 ms run out with the worker alive.
  EXPECT_FALSE(threads.StopAll(50ms));
  EXPECT_EQ(threads.Running(), std::vector<std::string>{"stuck"});
  release = true;
  EXPECT_TRUE(threads.StopAll(2s));
}

namespace {
LRESULT CALLBACK AnswerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 1) return 42;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}
}  // namespace

TEST(ClassroomThreads, AWorkerSendingToTheStoppingThreadStillEnds) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = AnswerProc;
  wc.lpszClassName = L"ClassroomThreadsTestWindow";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ClassroomThreads threads;
  std::atomic<LRESULT> answer{0};
  ASSERT_TRUE(threads.Start("sender", [&] {
    std::this_thread::sleep_for(20ms);
    // SendMessageW blocks until the window's own thread answers. That thread is meant to be inside
    // StopAll by then, so StopAll must let sent messages through while it waits, or each would
    // wait for the other.
    answer = SendMessageW(window, WM_USER + 1, 0, 0);
    return DWORD{0};
  }));
  EXPECT_TRUE(threads.StopAll(5s));
  EXPECT_EQ(answer, 42);
  DestroyWindow(window);
}
