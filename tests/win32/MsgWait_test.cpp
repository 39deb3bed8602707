// MsgWaitForMultipleObjects: objects end the wait as WaitForMultipleObjects does, and a message
// sent from another thread ends it early so the waiter can answer it.
#include "tests/win32/TestWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
constexpr UINT kAsk = WM_USER + 7;

TEST(MsgWait, ObjectsAndTimeoutsAsWaitForMultipleObjects) {
  HANDLE a = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE b = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  HANDLE both[] = {a, b};
  EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 0, QS_SENDMESSAGE), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(MsgWaitForMultipleObjects(2, both, TRUE, 20, QS_SENDMESSAGE), WAIT_TIMEOUT);
  SetEvent(a);
  EXPECT_EQ(MsgWaitForMultipleObjects(2, both, TRUE, 20, QS_SENDMESSAGE), WAIT_OBJECT_0);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE), WAIT_TIMEOUT);
  HANDLE unknown = reinterpret_cast<HANDLE>(0x7);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &unknown, FALSE, 0, QS_SENDMESSAGE), WAIT_FAILED);
  CloseHandle(a);
  CloseHandle(b);
}

// The waiter blocks on a worker's end while that worker sends to the waiter's window: every send
// ends the wait, is answered, and the worker finishes. Both wait modes.
TEST(MsgWait, ASendToTheWaitingThreadEndsTheWaitAndCanBeAnswered) {
  for (BOOL waitAll : {FALSE, TRUE}) {
    std::atomic<int> answered{0};
    Handler h = [&](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
      if (msg != kAsk) return DefWindowProcW(hwnd, msg, wp, lp);
      ++answered;
      return static_cast<LRESULT>(wp + 1);
    };
    HWND window = MakeWindow(&h);
    ASSERT_TRUE(window);
    HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<LRESULT> sum{0};
    std::thread worker([&] {
      for (int i = 0; i < 3; ++i) sum += SendMessageW(window, kAsk, static_cast<WPARAM>(i), 0);
      SetEvent(ended);
    });
    int wakes = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (;;) {
      DWORD r = MsgWaitForMultipleObjects(1, &ended, waitAll, 5000, QS_SENDMESSAGE);
      if (r == WAIT_OBJECT_0) break;
      ASSERT_EQ(r, WAIT_OBJECT_0 + 1) << "waitAll " << waitAll;
      ++wakes;
      MSG msg;
      PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // answers the sent message
    }
    worker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 2s);
    EXPECT_EQ(answered.load(), 3);
    EXPECT_EQ(sum.load(), 1 + 2 + 3);
    EXPECT_GE(wakes, 1);
    CloseHandle(ended);
    DestroyWindow(window);
  }
}

}  // namespace
