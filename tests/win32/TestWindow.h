// Helpers for the window and message tests: windows whose procedure is a lambda, a thread that owns
// such a window and runs a message loop, and a main-thread pump with a deadline.
#pragma once

#include "platform/win32/windows.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

inline LRESULT TestWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* handler = reinterpret_cast<Handler*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (handler && *handler) return (*handler)(hwnd, msg, wp, lp);
  return DefWindowProcW(hwnd, msg, wp, lp);
}

inline const wchar_t* TestClass() {
  static const wchar_t* name = [] {
    WNDCLASSEXW wc;
    wc.lpfnWndProc = TestWindowProc;
    wc.lpszClassName = L"VekoTestWindow";
    RegisterClassExW(&wc);
    return L"VekoTestWindow";
  }();
  return name;
}

// The handler must outlive the window.
inline HWND MakeWindow(Handler* handler, HWND parent = HWND_MESSAGE, DWORD style = 0, RECT r = {}) {
  return CreateWindowExW(0, TestClass(), L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                         nullptr, nullptr, handler);
}

// A thread owning one message-only window and running GetMessageW until WM_QUIT.
class WindowThread {
 public:
  explicit WindowThread(Handler handler, std::function<void()> afterLoop = [] {})
      : handler_(std::move(handler)), afterLoop_(std::move(afterLoop)) {
    std::promise<void> ready;
    auto started = ready.get_future();
    thread_ = std::thread([this, &ready] {
      hwnd_ = MakeWindow(&handler_);
      threadId_ = GetCurrentThreadId();
      ready.set_value();
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
      loopEnded_.set_value();
      afterLoop_();
    });
    started.wait();
  }
  ~WindowThread() {
    Quit();
    if (thread_.joinable()) thread_.join();
  }
  HWND hwnd() const { return hwnd_; }
  DWORD threadId() const { return threadId_; }
  void Quit() {
    if (!quitSent_) {
      quitSent_ = true;
      PostThreadMessageW(threadId_, WM_QUIT, 0, 0);  // a posted WM_QUIT ends GetMessageW too
    }
  }
  std::future<void> LoopEnded() { return loopEnded_.get_future(); }

 private:
  Handler handler_;
  HWND hwnd_ = nullptr;
  DWORD threadId_ = 0;
  bool quitSent_ = false;
  std::function<void()> afterLoop_;  // runs on the worker after its loop, before it exits
  std::promise<void> loopEnded_;
  std::thread thread_;
};

// Dispatches on the calling thread until pred holds or the deadline passes.
inline bool PumpUntil(const std::function<bool()>& pred, int timeoutMs = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  MSG msg;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&msg);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
