// Cross-thread SendMessageW round trips and PostMessageW throughput of the message layer; the
// posting beside its anchor, a plain mutex and condition-variable queue between two threads
// carrying the same records. The ratio is printed at the end.
#include "platform/win32/windows.h"
#include "tools/benchmarks/MedianRatio.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace {

// Lies in the range from WM_USER up that is left to window classes for messages of their own.
constexpr UINT kPing = WM_USER + 1;
std::atomic<long> g_received{0};

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kPing) {
    // Relaxed order is enough: the waiting thread only compares the count and reads no other data
    // on the strength of it.
    g_received.fetch_add(1, std::memory_order_relaxed);
    // The answer depends on the argument, so a sender gets a value that the window procedure
    // really worked out.
    return static_cast<LRESULT>(wp + 1);
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

const wchar_t* ClassName() {
  // The static's initialiser runs once even when several threads call at the same time, so the
  // class is registered once, before the first window that needs it.
  static const wchar_t* name = [] {
    WNDCLASSEXW wc;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = L"VekoBenchWindow";
    RegisterClassExW(&wc);
    return L"VekoBenchWindow";
  }();
  return name;
}

// A worker thread owning a message-only window, running GetMessageW/DispatchMessageW.
class Worker {
 public:
  Worker() {
    std::promise<void> ready;
    auto started = ready.get_future();
    // The window is created on the new thread because a window's messages go to the thread that
    // created it. The constructor waits for ready, so the captured reference stays valid and hwnd_
    // and threadId_ are set before anyone reads them.
    thread_ = std::thread([this, &ready] {
      hwnd_ = CreateWindowExW(0, ClassName(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
      threadId_ = GetCurrentThreadId();
      ready.set_value();
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
      // Reached when WM_QUIT makes GetMessageW return 0. Only the thread that created a window may
      // destroy it, so this happens here and not in the destructor.
      DestroyWindow(hwnd_);
    });
    started.wait();
  }
  ~Worker() {
    // Posted to the thread and not to the window, as WM_QUIT ends the message loop itself.
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
  DWORD threadId_ = 0;
  std::thread thread_;
};

void BM_SameThreadSendMessage(benchmark::State& state) {
  HWND hwnd = CreateWindowExW(0, ClassName(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  WPARAM i = 0;
  // Sender and window share a thread, so this gives the cost of a send without a thread switch, to
  // hold against the round trip below.
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(hwnd, kPing, i++, 0));
  state.SetItemsProcessed(state.iterations());
  DestroyWindow(hwnd);
}
BENCHMARK(BM_SameThreadSendMessage);

void BM_CrossThreadSendMessageRoundTrip(benchmark::State& state) {
  Worker worker;
  WPARAM i = 0;
  // Each send returns only once Proc has answered on the worker's thread, so one iteration is one
  // full round trip.
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(worker.hwnd(), kPing, i++, 0));
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("round trips");
}
BENCHMARK(BM_CrossThreadSendMessageRoundTrip)->UseRealTime();

void BM_CrossThreadPostMessage(benchmark::State& state) {
  Worker worker;
  const long batch = state.range(0);
  for (auto _ : state) {
    // Reset per batch, since Proc counts on in a global. The iteration ends when all the records
    // have been handled, so dispatching is timed along with posting.
    g_received.store(0);
    for (long i = 0; i < batch; ++i) PostMessageW(worker.hwnd(), kPing, static_cast<WPARAM>(i), 0);
    while (g_received.load(std::memory_order_relaxed) < batch) std::this_thread::yield();
  }
  state.SetItemsProcessed(state.iterations() * batch);
  state.SetLabel("posted and dispatched");
}
// Real time, because part of the work is done on the worker's thread, which the CPU time of the
// benchmark's own thread would leave out.
BENCHMARK(BM_CrossThreadPostMessage)->Arg(1000)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The anchor: the same records through one std::mutex queue to a thread that waits on it.
void BM_PlainMutexQueue(benchmark::State& state) {
  std::mutex lock;
  std::condition_variable ready;
  std::deque<MSG> queue;
  bool stop = false;
  std::atomic<long> received{0};
  std::thread consumer([&] {
    for (;;) {
      MSG msg;
      {
        std::unique_lock guard(lock);
        // The predicate is checked before sleeping and after each wake-up, so a notify sent before
        // the wait began is not missed and a spurious wake-up does no harm.
        ready.wait(guard, [&] { return stop || !queue.empty(); });
        // An empty queue here means that stop is set. Records still queued at that point are
        // handled before the thread ends.
        if (queue.empty()) return;
        msg = queue.front();
        queue.pop_front();
      }
      if (msg.message == kPing) received.fetch_add(1, std::memory_order_relaxed);
    }
  });
  const long batch = state.range(0);
  for (auto _ : state) {
    received.store(0);
    for (long i = 0; i < batch; ++i) {
      MSG msg{};
      msg.message = kPing;
      msg.wParam = static_cast<WPARAM>(i);
      {
        std::lock_guard guard(lock);
        queue.push_back(msg);
      }
      // Notified after the lock is released, so the woken consumer does not run straight into a
      // held mutex.
      ready.notify_one();
    }
    while (received.load(std::memory_order_relaxed) < batch) std::this_thread::yield();
  }
  {
    // Set under the lock: otherwise the change could fall between the consumer's check and its
    // sleep, the notify would be lost and the join would hang.
    std::lock_guard guard(lock);
    stop = true;
  }
  ready.notify_one();
  consumer.join();
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PlainMutexQueue)->Arg(1000)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithMedianRatio(argc, argv, "BM_CrossThreadPostMessage", "BM_PlainMutexQueue",
                                   "posting ratio, PostMessageW / plain mutex queue", "goal <= 1.5");
}
