/*
 * Exercises sends within and between threads, posting order, message loops, hooks, registered ids
 * and timers. A window's queue belongs to the thread that made it, so tests that need a second
 * party start a worker and coordinate through promises and atomics. Tests on the main thread share
 * one queue, and a quit or message left there would disturb the next loop. Most timer tests use a
 * virtual clock that moves only when Clock::Advance is called, and they put the real clock back at
 * the end.
 */
#include "platform/win32/Clock.h"
#include "tests/win32/TestWindow.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <vector>

namespace {

// WM_USER starts the range a window class may define for itself, so these numbers cannot clash
// with system messages.
constexpr UINT kAsk = WM_USER + 1;
constexpr UINT kAnswer = WM_USER + 2;

TEST(CrossThreadSend, SameThreadCallsTheProcedureDirectly) {
  std::vector<UINT> seen;
  Handler h = [&](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == kAsk) return static_cast<LRESULT>(wp + lp);
    seen.push_back(msg);
    return DefWindowProcW(hwnd, msg, wp, lp);
  };
  HWND w = MakeWindow(&h);
  ASSERT_TRUE(w);
  // No loop runs in this test, so 40 + 2 can only come back if the procedure is called inside
  // SendMessageW.
  EXPECT_EQ(SendMessageW(w, kAsk, 40, 2), 42);
  DestroyWindow(w);
}

TEST(CrossThreadSend, FromAnotherThreadRunsOnTheOwnerAndReturnsItsResult) {
  // Atomic because the owner thread writes it and the main thread reads it.
  std::atomic<DWORD> ranOn{0};
  WindowThread owner([&](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg != kAsk) return DefWindowProcW(hwnd, msg, wp, lp);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the sender must wait for this
    ranOn = GetCurrentThreadId();
    return static_cast<LRESULT>(wp * 2);
  });
  EXPECT_EQ(SendMessageW(owner.hwnd(), kAsk, 21, 0), 42);
  EXPECT_EQ(ranOn.load(), owner.threadId());
}

TEST(CrossThreadSend, AWaitingSenderHandlesMessagesSentBackToIt) {
  // main -> worker, and the worker's handler sends back to a main-thread window before answering.
  // The main thread's own loop ended before: waiting in a send serves sends again all the same.
  PostQuitMessage(0);
  MSG quit;
  // Takes the quit out of the main thread's queue, so that it cannot end the loop of a later test.
  ASSERT_EQ(GetMessageW(&quit, nullptr, 0, 0), FALSE);
  Handler mainHandler = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    return msg == kAnswer ? static_cast<LRESULT>(wp + 1) : DefWindowProcW(hwnd, msg, wp, lp);
  };
  HWND mainWindow = MakeWindow(&mainHandler);
  WindowThread worker([&](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg != kAsk) return DefWindowProcW(hwnd, msg, wp, lp);
    // The main thread is blocked in its own send while this one waits for it. It has to serve the
    // nested send, or both would wait forever. The value goes 4, then 4 + 1 = 5 from the main
    // window, then 5 * 10 = 50 from the worker.
    return SendMessageW(mainWindow, kAnswer, wp, 0) * 10;
  });
  EXPECT_EQ(SendMessageW(worker.hwnd(), kAsk, 4, 0), 50);
  DestroyWindow(mainWindow);
}

TEST(CrossThreadSend, TwoThreadsSendingToEachOtherAtOnceDoNotDeadlock) {
  constexpr int kRounds = 500;
  // Holds both threads until each has the other's window, so the two series of sends overlap.
  std::barrier start(2);
  std::atomic<int> finished{0};
  // Both threads run this one handler at the same time; it keeps no state, so the calls cannot
  // affect each other.
  Handler echo = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    return msg == kAsk ? static_cast<LRESULT>(wp) : DefWindowProcW(hwnd, msg, wp, lp);
  };
  std::promise<HWND> aWindow, bWindow;
  auto aFuture = aWindow.get_future().share();
  auto bFuture = bWindow.get_future().share();
  // Each thread makes its own window, because a window is served by the thread that created it.
  // The handle is published before waiting for the peer's; with the order reversed, both threads
  // would wait without end.
  auto run = [&](std::promise<HWND>& mine, std::shared_future<HWND> theirs, long long* sum) {
    HWND own = MakeWindow(&echo);
    mine.set_value(own);
    HWND other = theirs.get();
    start.arrive_and_wait();
    for (int i = 0; i < kRounds; ++i) *sum += SendMessageW(other, kAsk, static_cast<WPARAM>(i), 0);
    // The count reaches 2 only after both series of sends are complete, so neither window is
    // destroyed while the peer still needs an answer from it.
    ++finished;
    PumpUntil([&] { return finished == 2; });  // the peer may still be sending to our window
    DestroyWindow(own);
  };
  long long sumA = 0, sumB = 0;
  std::thread a(run, std::ref(aWindow), bFuture, &sumA);
  std::thread b(run, std::ref(bWindow), aFuture, &sumB);
  a.join();
  b.join();
  // The sum of 0 to 499 is 500 * 499 / 2 = 124750; a lost or wrongly matched answer would change
  // it.
  const long long expected = static_cast<long long>(kRounds) * (kRounds - 1) / 2;
  EXPECT_EQ(sumA, expected);
  EXPECT_EQ(sumB, expected);
}

TEST(CrossThreadSend, ToADestroyedWindowReturnsZeroAtOnce) {
  Handler h = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    return msg == kAsk ? 7 : DefWindowProcW(hwnd, msg, wp, lp);
  };
  HWND w = MakeWindow(&h);
  // Shows that the live window answers 7, so the 0 further down comes from its destruction and not
  // from the handler.
  ASSERT_EQ(SendMessageW(w, kAsk, 0, 0), 7);
  ASSERT_TRUE(DestroyWindow(w));
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(SendMessageW(w, kAsk, 0, 0), 0);
  // A send to a dead window just yields 0, which a handler could also return; a post reports the
  // failure and sets the error.
  EXPECT_FALSE(PostMessageW(w, kAsk, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST(CrossThreadSend, ToAThreadWhoseLoopHasEndedReturnsZeroWithoutBlocking) {
  // Keeps the worker alive after its loop has ended, which separates a thread that no longer pumps
  // from one that is gone.
  std::promise<void> release;
  auto released = release.get_future().share();
  auto worker = std::make_unique<WindowThread>(
      [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        return msg == kAsk ? 7 : DefWindowProcW(hwnd, msg, wp, lp);
      },
      [released] { released.wait(); });  // the thread lives on, its loop does not
  // The future can be taken from its promise only once, so LoopEnded is called a single time for
  // this worker.
  auto ended = worker->LoopEnded();
  ASSERT_EQ(SendMessageW(worker->hwnd(), kAsk, 0, 0), 7);
  worker->Quit();
  // Without this wait the send below could still reach the running loop and return 7.
  ended.wait();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SendMessageW(worker->hwnd(), kAsk, 0, 0), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // Has to come before the reset: the destructor joins the worker, which would otherwise stay in
  // its wait forever.
  release.set_value();
  // Copied now, because the worker object that holds the handle is about to be destroyed.
  const HWND stale = worker->hwnd();
  worker.reset();  // the thread has gone, and its windows with it
  EXPECT_FALSE(IsWindow(stale));
  EXPECT_EQ(SendMessageW(stale, kAsk, 0, 0), 0);
}

TEST(CrossThreadSend, ASenderWaitingWhenTheOwnerThreadEndsGetsZero) {
  // The owner never pumps again and ends: the queued send is answered with 0 instead of hanging.
  std::promise<HWND> created;
  std::promise<void> finish;
  Handler h = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    return msg == kAsk ? 9 : DefWindowProcW(hwnd, msg, wp, lp);
  };
  std::thread owner([&] {
    created.set_value(MakeWindow(&h));
    finish.get_future().wait();
  });
  const HWND w = created.get_future().get();
  // Neither the handler's 9 nor the expected 0, so -1 means that the send has not returned yet.
  std::atomic<LRESULT> result{-1};
  std::thread sender([&] { result = SendMessageW(w, kAsk, 0, 0); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the send queue up
  EXPECT_EQ(result.load(), -1);                                // still waiting
  // Lets the owner run off its end without pumping or destroying its window, so the sender can
  // only be released by the end of the thread.
  finish.set_value();
  owner.join();
  sender.join();
  EXPECT_EQ(result.load(), 0);
}

TEST(Posting, MessagesArriveInPostOrderBeforeTheQuit) {
  std::vector<WPARAM> got;
  // Filled on the worker and read here only once LoopEnded is ready, which puts all the writes
  // before the reads.
  WindowThread worker([&](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == kAsk) got.push_back(wp);
    // 999 is the last value posted, so the quit is requested while handling the final message. A
    // message delivered out of order would show up as a wrong index below, a lost one as a short
    // list.
    if (msg == kAsk && wp == 999) PostQuitMessage(3);
    return DefWindowProcW(hwnd, msg, wp, lp);
  });
  auto ended = worker.LoopEnded();
  for (WPARAM i = 0; i < 1000; ++i) ASSERT_TRUE(PostMessageW(worker.hwnd(), kAsk, i, 0));
  ASSERT_EQ(ended.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  ASSERT_EQ(got.size(), 1000u);
  for (WPARAM i = 0; i < 1000; ++i) ASSERT_EQ(got[i], i);
}

TEST(Posting, ConsecutiveMovesOfOneWindowAreOneMessageWithTheLatestPoint) {
  std::vector<MSG> got;
  // A handshake: busy tells the test that the worker is inside its handler, and posted lets the
  // worker go on. Without it the worker could take some moves before the next was posted, and the
  // number of messages would vary.
  std::atomic<bool> busy{false}, posted{false};
  WindowThread worker([&](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN) got.push_back(MSG{hwnd, msg, wp, lp, 0, {}});
    if (msg == kAnswer) {  // a slow handler: everything below is queued meanwhile
      busy = true;
      while (!posted) std::this_thread::yield();
    }
    if (msg == kAsk) PostQuitMessage(0);
    return DefWindowProcW(hwnd, msg, wp, lp);
  });
  auto ended = worker.LoopEnded();
  HWND w = worker.hwnd();
  ASSERT_TRUE(PostMessageW(w, kAnswer, 0, 0));
  while (!busy) std::this_thread::yield();
  // All 500 have the same wParam and nothing between them, so they collapse into one message that
  // carries the last point, (499, 499).
  for (int i = 0; i < 500; ++i) PostMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(i, i));
  PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  // Does not join the earlier moves because the button press lies between; joining would move it
  // ahead of the press.
  PostMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2, 2));
  PostMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));  // other buttons: a message of its own
  // Queued last, so the quit comes after everything that the test counts.
  PostMessageW(w, kAsk, 0, 0);
  posted = true;
  ASSERT_EQ(ended.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].lParam, MAKELPARAM(499, 499));
  EXPECT_EQ(got[1].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(got[2].lParam, MAKELPARAM(2, 2));
  EXPECT_EQ(got[3].lParam, MAKELPARAM(3, 3));
}

TEST(Posting, PostedMessagesComeBeforeThePendingQuit) {
  // An empty handler: the procedure passes every message on to DefWindowProcW.
  Handler h;
  HWND w = MakeWindow(&h);
  // Requested before the two posts, yet returned after them: the quit waits until no posted
  // message is left.
  PostQuitMessage(5);
  PostMessageW(w, kAsk, 1, 0);
  PostThreadMessageW(GetCurrentThreadId(), kAnswer, 2, 0);
  MSG msg;
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, kAsk);
  EXPECT_EQ(msg.hwnd, w);
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, kAnswer);
  // A message posted to a thread belongs to no window, so DispatchMessageW would have no procedure
  // to give it to.
  EXPECT_EQ(msg.hwnd, nullptr);
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 5u);
  DestroyWindow(w);
}

TEST(ThreadPosting, FailsUntilTheThreadHasAQueue) {
  std::promise<DWORD> id;
  std::promise<void> tried;
  std::promise<void> hasQueue;
  std::promise<WPARAM> received;
  std::thread t([&] {
    id.set_value(GetCurrentThreadId());
    // Keeps the thread away from every message call until the first post has been tried, since
    // such a call would create its queue.
    tried.get_future().wait();
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue, as on Windows
    hasQueue.set_value();
    GetMessageW(&msg, nullptr, 0, 0);
    received.set_value(msg.wParam);
  });
  const DWORD tid = id.get_future().get();
  EXPECT_FALSE(PostThreadMessageW(tid, kAsk, 1, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
  tried.set_value();
  // A post made before the peek has run would fail just like the first one.
  hasQueue.get_future().wait();
  EXPECT_TRUE(PostThreadMessageW(tid, kAsk, 2, 0));
  EXPECT_EQ(received.get_future().get(), 2u);
  t.join();
  EXPECT_FALSE(PostThreadMessageW(tid, kAsk, 3, 0));  // the thread has gone
}

TEST(MessageLoop, PeekFiltersByWindowAndRangeAndCanLeaveTheMessage) {
  Handler h;
  HWND a = MakeWindow(&h);
  HWND b = MakeWindow(&h);
  PostMessageW(a, kAsk, 1, 0);
  PostMessageW(b, kAnswer, 2, 0);
  MSG msg;
  // The window and the range must both match: a holds only kAsk, and the kAnswer message belongs
  // to b.
  EXPECT_FALSE(PeekMessageW(&msg, a, kAnswer, kAnswer, PM_REMOVE));
  // A range of 0 to 0 means no range filter. The message stays queued, so the next peek finds the
  // same one.
  ASSERT_TRUE(PeekMessageW(&msg, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, kAnswer, kAnswer, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, b);
  // The older message to a was passed over by the filters but kept, and now comes out.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, a);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST(MessageLoop, QuitEndsTheLoopOfAWorkerWithItsExitCode) {
  std::promise<std::pair<BOOL, WPARAM>> out;
  std::thread t([&] {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    // Acts on the calling thread only, so the main thread's queue gets no quit. The code 12 comes
    // back in wParam of the WM_QUIT.
    PostQuitMessage(12);
    BOOL r = GetMessageW(&msg, nullptr, 0, 0);
    out.set_value({r, msg.wParam});
  });
  auto [r, code] = out.get_future().get();
  t.join();
  EXPECT_EQ(r, FALSE);
  EXPECT_EQ(code, 12u);
}

TEST(MessageLoop, MainThreadLoopRunsOtherGLibSourcesAndEndsOnQuit) {
  // A post from another thread must wake the main thread's blocking GetMessageW.
  Handler h = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == kAsk) PostQuitMessage(static_cast<int>(wp));
    return DefWindowProcW(hwnd, msg, wp, lp);
  };
  HWND w = MakeWindow(&h);
  std::thread poster([w] {
    // Gives the main thread time to block in GetMessageW, so that the post really has to wake it.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    PostMessageW(w, kAsk, 4, 0);
  });
  MSG msg;
  int dispatched = 0;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageW(&msg);
    ++dispatched;
  }
  poster.join();
  // Only kAsk is counted: GetMessageW returns 0 for the quit, which ends the loop before the body
  // runs.
  EXPECT_EQ(dispatched, 1);
  EXPECT_EQ(msg.wParam, 4u);
  DestroyWindow(w);
}

TEST(MessageLoop, MainThreadGetMessageRunsOtherSourcesOfTheDefaultContext) {
  // An idle callback stands for GTK's event sources: it runs inside GetMessageW and posts.
  static HWND target = nullptr;
  Handler h = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == kAsk) PostQuitMessage(0);
    return DefWindowProcW(hwnd, msg, wp, lp);
  };
  target = MakeWindow(&h);
  // The callback is a plain function pointer and cannot capture, which is why the window is held
  // in a static. It runs only when the default context is iterated: if GetMessageW did not do
  // that, nothing would be posted and the loop below would block.
  g_idle_add(
      [](gpointer) -> gboolean {
        PostMessageW(target, kAsk, 0, 0);
        return G_SOURCE_REMOVE;
      },
      nullptr);
  MSG msg;
  int dispatched = 0;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageW(&msg);
    ++dispatched;
  }
  EXPECT_EQ(dispatched, 1);
  DestroyWindow(target);
}

TEST(MessageLoop, AGLibLoopRunBySomeoneElseStillDeliversMessagesAndTimers) {
  // GTK and WebKit may run the main context themselves (gtk_main, nested loops).
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  std::vector<UINT> got;
  Handler h = [&](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == kAsk || msg == WM_TIMER) got.push_back(msg);
    // The timer repeats until killed, so it is stopped at its first tick; the same tick ends the
    // GLib loop.
    if (msg == WM_TIMER) {
      KillTimer(hwnd, wp);
      g_main_loop_quit(loop);
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  };
  HWND w = MakeWindow(&h);
  std::thread poster([w] { PostMessageW(w, kAsk, 0, 0); });
  // Joined before the timer is set, so kAsk is already queued and the expected order is fixed.
  poster.join();
  SetTimer(w, 1, 20, nullptr);
  PostQuitMessage(0);  // belongs to GetMessageW: the foreign loop leaves it alone
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  EXPECT_EQ(got, (std::vector<UINT>{kAsk, WM_TIMER}));
  MSG msg;
  // The quit is still pending after the GLib loop and is consumed here, so it does not leak into
  // the next test.
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
  DestroyWindow(w);
}

// Hook procedures are plain function pointers without captures, so their record and their handles
// live in globals. Each entry pairs the number of the hook with the message it saw.
std::vector<std::pair<int, UINT>> g_hookCalls;
HHOOK g_first = nullptr;
HHOOK g_second = nullptr;

TEST(WindowHooks, CallWndProcSeesSentMessagesNewestHookFirst) {
  Handler h;
  HWND w = MakeWindow(&h);
  g_first = SetWindowsHookExW(
      WH_CALLWNDPROC,
      [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
        g_hookCalls.emplace_back(1, reinterpret_cast<CWPSTRUCT*>(lp)->message);
        return CallNextHookEx(g_first, code, wp, lp);
      },
      nullptr, GetCurrentThreadId());
  // Installed later, so it is called first, and the older hook sees the message only because this
  // one passes it on through CallNextHookEx. Thread id 0 does not limit it to one thread.
  g_second = SetWindowsHookExW(
      WH_CALLWNDPROC,
      [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
        g_hookCalls.emplace_back(2, reinterpret_cast<CWPSTRUCT*>(lp)->message);
        return CallNextHookEx(g_second, code, wp, lp);
      },
      nullptr, 0);
  ASSERT_TRUE(g_first && g_second);
  SendMessageW(w, kAsk, 0, 0);
  PostMessageW(w, kAnswer, 0, 0);  // posted messages do not pass the hook
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_EQ(g_hookCalls, (std::vector<std::pair<int, UINT>>{{2, kAsk}, {1, kAsk}}));
  EXPECT_TRUE(UnhookWindowsHookEx(g_first));
  EXPECT_TRUE(UnhookWindowsHookEx(g_second));
  // The handle was already removed, so a second removal reports failure.
  EXPECT_FALSE(UnhookWindowsHookEx(g_second));
  g_hookCalls.clear();
  SendMessageW(w, kAsk, 0, 0);
  EXPECT_TRUE(g_hookCalls.empty());
  EXPECT_EQ(SetWindowsHookExW(3, [](int, WPARAM, LPARAM) -> LRESULT { return 0; }, nullptr, 0), nullptr);
  DestroyWindow(w);
}

TEST(WindowMessageIds, SameTextSameIdAnyCase) {
  const UINT a = RegisterWindowMessageW(L"VekoTaskbarCreated");
  // Registered ids lie at 0xC000 and above, clear of the WM_USER range that kAsk and kAnswer come
  // from.
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageW(L"vekotaskbarcreated"), a);
  EXPECT_NE(RegisterWindowMessageW(L"VekoOther"), a);
  EXPECT_EQ(RegisterWindowMessageW(L""), 0u);
}

// ---- Timers on the virtual clock -------------------------------------------------------------

class VirtualTimers : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is switched before the window and its timers exist, so that their due times are
    // counted in virtual time.
    Clock::UseVirtual(1000000);
    handler_ = [this](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
      if (msg == WM_TIMER) fired_.push_back(wp);
      return DefWindowProcW(hwnd, msg, wp, lp);
    };
    w_ = MakeWindow(&handler_);
  }
  void TearDown() override {
    // The window and its timers go before the real clock returns, so no virtual due time is
    // compared with real time.
    DestroyWindow(w_);
    Clock::UseReal();
  }
  // Dispatches everything that is due now.
  std::vector<WPARAM> Drain() {
    // Emptied first, so the result holds only what this call dispatched. Timers with a procedure
    // of their own do not appear in it.
    fired_.clear();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    return fired_;
  }
  using Ids = std::vector<WPARAM>;

  Handler handler_;
  HWND w_ = nullptr;
  std::vector<WPARAM> fired_;
};

TEST_F(VirtualTimers, FiresWhenDueAndOncePerLateTurn) {
  ASSERT_NE(SetTimer(w_, 7, 100, nullptr), 0u);
  // One millisecond short of the interval: nothing may fire at 99, and the timer fires at exactly
  // 100.
  Clock::Advance(99);
  EXPECT_EQ(Drain(), Ids{});
  Clock::Advance(1);
  EXPECT_EQ(Drain(), Ids{7});
  EXPECT_EQ(Drain(), Ids{});
  Clock::Advance(1000);  // ten intervals late: one WM_TIMER, not ten
  EXPECT_EQ(Drain(), Ids{7});
  Clock::Advance(99);
  EXPECT_EQ(Drain(), Ids{});
  Clock::Advance(1);
  EXPECT_EQ(Drain(), Ids{7});
}

TEST_F(VirtualTimers, SettingAnExistingIdRestartsIt) {
  SetTimer(w_, 1, 100, nullptr);
  Clock::Advance(60);
  // Restarted at 60, so it is due at 160 and no longer at 100. Nothing comes at 120, and 40 more
  // make it fire.
  SetTimer(w_, 1, 100, nullptr);
  Clock::Advance(60);
  EXPECT_EQ(Drain(), Ids{});
  Clock::Advance(40);
  EXPECT_EQ(Drain(), Ids{1});
  SetTimer(w_, 1, 500, nullptr);  // a new interval as well
  Clock::Advance(100);
  EXPECT_EQ(Drain(), Ids{});
  Clock::Advance(400);
  EXPECT_EQ(Drain(), Ids{1});
}

TEST_F(VirtualTimers, KillStopsItAndKillingAMissingOneIsHarmless) {
  SetTimer(w_, 1, 50, nullptr);
  SetTimer(w_, 2, 50, nullptr);
  EXPECT_TRUE(KillTimer(w_, 1));
  // The result tells whether a timer was removed, so a repeated kill, an unknown id and a handle
  // that is no window all give false.
  EXPECT_FALSE(KillTimer(w_, 1));
  EXPECT_FALSE(KillTimer(w_, 99));
  EXPECT_FALSE(KillTimer(reinterpret_cast<HWND>(0x54321), 1));
  Clock::Advance(50);
  EXPECT_EQ(Drain(), Ids{2});
}

TEST_F(VirtualTimers, KillFromAnotherThreadStopsADueTimer) {
  SetTimer(w_, 3, 10, nullptr);
  Clock::Advance(10);  // due, but not yet taken by the loop
  // The join finishes the kill before the queue is drained, so a timer that is already due must
  // not deliver after KillTimer has returned.
  std::thread([this] { EXPECT_TRUE(KillTimer(w_, 3)); }).join();
  EXPECT_EQ(Drain(), Ids{});
}

TEST_F(VirtualTimers, SetFromAnotherThreadFiresOnTheOwner) {
  std::thread([this] { EXPECT_NE(SetTimer(w_, 4, 20, nullptr), 0u); }).join();
  Clock::Advance(20);
  EXPECT_EQ(Drain(), Ids{4});
}

TEST_F(VirtualTimers, EarlierDueTimerComesFirst) {
  SetTimer(w_, 1, 30, nullptr);
  SetTimer(w_, 2, 20, nullptr);
  // At 30 both are due: timer 2 since 20, timer 1 only now. They come in order of due time, not of
  // setting or id.
  Clock::Advance(30);
  EXPECT_EQ(Drain(), (Ids{2, 1}));
}

TEST_F(VirtualTimers, TimerProcIsCalledByDispatchInsteadOfTheWindow) {
  // Static because a TIMERPROC is a plain function pointer and the lambdas cannot capture; it is
  // cleared in case the test runs again in the same process.
  static std::vector<UINT_PTR> calls;
  calls.clear();
  SetTimer(w_, 5, 10, [](HWND, UINT msg, UINT_PTR id, DWORD) {
    if (msg == WM_TIMER) calls.push_back(id);
  });
  // Without a window the id passed in is not used: the call returns a new one, which is needed to
  // kill the timer.
  const UINT_PTR threadTimer = SetTimer(nullptr, 0, 10, [](HWND hwnd, UINT, UINT_PTR id, DWORD) {
    if (!hwnd) calls.push_back(id);
  });
  ASSERT_NE(threadTimer, 0u);
  Clock::Advance(10);
  EXPECT_EQ(Drain(), Ids{});
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_TRUE(KillTimer(nullptr, threadTimer));
}

TEST_F(VirtualTimers, APostedTimerMessagesLParamIsNeverCalled) {
  static int called = 0;
  called = 0;
  TIMERPROC registered = [](HWND, UINT, UINT_PTR, DWORD) { ++called; };
  // Adds 100 where the registered procedure adds 1, so the count would show which of them had been
  // called wrongly.
  TIMERPROC stranger = [](HWND, UINT, UINT_PTR, DWORD) { called += 100; };
  SetTimer(w_, 6, 10, registered);
  // A WM_TIMER posted by anyone, naming a procedure that no timer of this window has: data only.
  ASSERT_TRUE(PostMessageW(w_, WM_TIMER, 6, reinterpret_cast<LPARAM>(stranger)));
  // The reverse case: the procedure is known, but id 7 has no timer. Neither half of the pair is
  // enough to get the procedure called.
  ASSERT_TRUE(PostMessageW(w_, WM_TIMER, 7, reinterpret_cast<LPARAM>(registered)));
  EXPECT_EQ(Drain(), (Ids{6, 7})) << "both reach the window procedure";
  EXPECT_EQ(called, 0);
  Clock::Advance(10);
  EXPECT_EQ(Drain(), Ids{});
  EXPECT_EQ(called, 1) << "the registered timer still calls its procedure";
  KillTimer(w_, 6);
}

TEST_F(VirtualTimers, TimersOfADestroyedWindowStop) {
  Handler other;
  HWND w2 = MakeWindow(&other);
  SetTimer(w2, 1, 10, nullptr);
  DestroyWindow(w2);
  Clock::Advance(10);
  MSG msg;
  // The filter looks for timer messages alone, so other messages left in the queue cannot affect
  // the result.
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(VirtualTimers, WorkerLoopWakesWhenTheClockAdvances) {
  std::promise<WPARAM> fired;
  WindowThread worker([&](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == WM_TIMER) {
      // Killed at the first tick, because a promise takes only one value and a second set_value
      // would throw.
      KillTimer(hwnd, wp);
      fired.set_value(wp);
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  });
  SetTimer(worker.hwnd(), 8, 5000, nullptr);
  auto f = fired.get_future();
  // These 50 milliseconds are real time. The virtual clock stands still meanwhile, so the timer
  // must not fire.
  EXPECT_EQ(f.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  Clock::Advance(5000);
  ASSERT_EQ(f.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(f.get(), 8u);
}

TEST_F(VirtualTimers, AdvancingFromAnotherThreadWakesABlockedMainLoop) {
  Handler h = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == WM_TIMER) {
      KillTimer(hwnd, wp);
      PostQuitMessage(static_cast<int>(wp));
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  };
  HWND w = MakeWindow(&h);
  SetTimer(w, 6, 60000, nullptr);
  std::thread advancer([] {
    // Real time, to let the main thread block first. The minute the timer waits for passes at once
    // with the advance.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Clock::Advance(60000);
  });
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  advancer.join();
  EXPECT_EQ(msg.wParam, 6u);
  DestroyWindow(w);
}

TEST(Timers, RealClockTimerWakesABlockedMainLoop) {
  Handler h = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == WM_TIMER) {
      KillTimer(hwnd, wp);
      PostQuitMessage(0);
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  };
  HWND w = MakeWindow(&h);
  const DWORD start = GetTickCount();
  SetTimer(w, 1, 30, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  // The timer may be late but not early. The unsigned difference stays right even if the tick
  // count wraps in between.
  EXPECT_GE(GetTickCount() - start, 30u);
  DestroyWindow(w);
}

TEST(Clock, TickCountWrapsAt32Bits) {
  Clock::UseVirtual(0xFFFFFFF0ull);
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
  // 0xFFFFFFF0 + 0x20 = 0x100000010; the 32-bit count keeps the low half, 0x10, while the 64-bit
  // one keeps it all.
  Clock::Advance(0x20);
  EXPECT_EQ(GetTickCount(), 0x10u);
  EXPECT_EQ(GetTickCount64(), 0x100000010ull);
  Clock::UseReal();
}

}  // namespace
