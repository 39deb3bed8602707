// Cross-thread SendMessageW round trips and PostMessageW throughput of the message layer.
#include "platform/win32/windows.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

constexpr UINT kPing = WM_USER + 1;
std::atomic<long> g_received{0};

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kPing) {
    g_received.fetch_add(1, std::memory_order_relaxed);
    return static_cast<LRESULT>(wp + 1);
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

const wchar_t* ClassName() {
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
    thread_ = std::thread([this, &ready] {
      hwnd_ = CreateWindowExW(0, ClassName(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
      threadId_ = GetCurrentThreadId();
      ready.set_value();
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
      DestroyWindow(hwnd_);
    });
    started.wait();
  }
  ~Worker() {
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
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(hwnd, kPing, i++, 0));
  state.SetItemsProcessed(state.iterations());
  DestroyWindow(hwnd);
}
BENCHMARK(BM_SameThreadSendMessage);

void BM_CrossThreadSendMessageRoundTrip(benchmark::State& state) {
  Worker worker;
  WPARAM i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(worker.hwnd(), kPing, i++, 0));
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("round trips");
}
BENCHMARK(BM_CrossThreadSendMessageRoundTrip)->UseRealTime();

void BM_CrossThreadPostMessage(benchmark::State& state) {
  Worker worker;
  const long batch = state.range(0);
  for (auto _ : state) {
    g_received.store(0);
    for (long i = 0; i < batch; ++i) PostMessageW(worker.hwnd(), kPing, static_cast<WPARAM>(i), 0);
    while (g_received.load(std::memory_order_relaxed) < batch) std::this_thread::yield();
  }
  state.SetItemsProcessed(state.iterations() * batch);
  state.SetLabel("posted and dispatched");
}
BENCHMARK(BM_CrossThreadPostMessage)->Arg(1000)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
