// A message-only window on a thread of its own that records the messages sent or posted to it,
// copying the wide text that the classroom's user-id messages carry in wParam (valid only during
// the send). Also tells whether a timer is set on it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "classroom/WindowMessages.h"
#include "platform/win32/ThreadQueue.h"
#include "platform/win32/windows.h"

namespace classroomtest {

class RecordingWindow {
 public:
  struct Message {
    UINT message = 0;
    WPARAM wParam = 0;
    std::wstring text;  // wParam as text, for the messages that carry one
  };
  // Called on the window's thread for every recorded message (tests that block a handler).
  std::function<void(UINT)> onMessage;

  RecordingWindow() {
    thread_ = std::thread([this] { Loop(); });
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return ready_; });
  }
  ~RecordingWindow() {
    if (hwnd_) PostMessageW(hwnd_, kClose, 0, 0);
    thread_.join();
  }
  RecordingWindow(const RecordingWindow&) = delete;
  RecordingWindow& operator=(const RecordingWindow&) = delete;

  HWND Handle() const { return hwnd_; }

  std::vector<Message> Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }
  std::vector<UINT> Ids() const {
    std::vector<UINT> ids;
    for (const auto& m : Messages()) ids.push_back(m.message);
    return ids;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    messages_.clear();
  }
  bool WaitFor(UINT message, std::chrono::milliseconds limit = std::chrono::seconds(5)) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] {
      for (const auto& m : messages_)
        if (m.message == message) return true;
      return false;
    });
  }
  bool HasTimer(UINT_PTR id) const {
    auto queue = ThreadQueue::ForThread(threadId_);
    return queue && queue->HasTimer(hwnd_, id);
  }

  static bool CarriesText(UINT message) {
    static const std::set<UINT> ids = {WM_CLASS_RAISE_HAND_SUCCESS,      WM_CLASS_OPEN_MIC,
                                       WM_CLASS_CLOSE_MIC,               WM_CLASS_BAN_TEXT,
                                       WM_CLASS_ALLOW_TEXT,              WM_CLASS_APPLY_RAISE_HAND,
                                       WM_CLASS_BEGIN_SCREEN_SHARE_RECV, WM_CLASS_END_SCREEN_SHARE_RECV,
                                       WM_CLASS_PUSH_CLASS_CARD};
    return ids.count(message) != 0;
  }

 private:
  static constexpr UINT kClose = WM_APP + 0x3F1;

  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == kClose) {
      DestroyWindow(hwnd);
      PostQuitMessage(0);
      return 0;
    }
    if (self && (message >= WM_USER || message == WM_MOVE)) {
      Message m{message, wParam, {}};
      if (CarriesText(message) && wParam) m.text = reinterpret_cast<const wchar_t*>(wParam);
      if (self->onMessage) self->onMessage(message);
      {
        std::lock_guard lock(self->mutex_);
        self->messages_.push_back(std::move(m));
      }
      self->changed_.notify_all();
      return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }

  void Loop() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = L"ClassroomTestRecordingWindow";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (hwnd) SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    {
      std::lock_guard lock(mutex_);
      hwnd_ = hwnd;
      threadId_ = GetCurrentThreadId();
      ready_ = true;
    }
    changed_.notify_all();
    if (!hwnd) return;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  }

  std::thread thread_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool ready_ = false;
  HWND hwnd_ = nullptr;
  DWORD threadId_ = 0;
  std::vector<Message> messages_;
};

}  // namespace classroomtest
