// Sending, posting and retrieving messages; timers; the default window procedure.
#include "platform/win32/Clock.h"
#include "platform/win32/ThreadQueue.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowHooks.h"
#include "platform/win32/WindowTable.h"
#include "platform/win32/errhandlingapi.h"
#include "platform/win32/winuser.h"

#include <atomic>

namespace {

WindowTable& Table() { return WindowTable::Instance(); }

thread_local DWORD t_messageTime = 0;

struct Target {
  std::shared_ptr<ThreadQueue> queue;
  bool own = false;
};

// The owner queue of a live window; no queue when the window is gone.
Target TargetOf(HWND hwnd) {
  std::lock_guard lock(Table().Mutex());
  Window* w = Table().FindLocked(hwnd);
  if (!w) return {};
  return Target{w->queue.lock(), w->threadId == ThreadQueue::CurrentThreadId()};
}

std::vector<HWND> TopLevelWindows() {
  std::lock_guard lock(Table().Mutex());
  return Table().TopLevelLocked();
}

MSG MakeMsg(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = static_cast<DWORD>(Clock::NowMs());
  return m;
}

std::atomic<UINT_PTR> g_nextThreadTimer{0x7F00};

}  // namespace

LRESULT RunOnOwnerThread(HWND hwnd, std::function<LRESULT()> call, LRESULT fallback) {
  Target t = TargetOf(hwnd);
  if (t.own) return call();
  if (!t.queue) return fallback;
  auto message = std::make_shared<SentMessage>();
  message->hwnd = hwnd;
  message->call = std::move(call);
  return ThreadQueue::Current(true)->SendTo(*t.queue, message, fallback);
}

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    for (HWND h : TopLevelWindows()) SendMessageW(h, msg, wParam, lParam);
    return 0;
  }
  Target t = TargetOf(hwnd);
  if (t.own) {
    WindowHooks::RunCallWndProc(hwnd, msg, wParam, lParam, true);
    return DeliverToOwnWindow(hwnd, msg, wParam, lParam);
  }
  if (!t.queue) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  auto message = std::make_shared<SentMessage>();
  message->hwnd = hwnd;
  message->message = msg;
  message->wParam = wParam;
  message->lParam = lParam;
  return ThreadQueue::Current(true)->SendTo(*t.queue, message);
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!hwnd) return PostThreadMessageW(ThreadQueue::CurrentThreadId(), msg, wParam, lParam);
  if (hwnd == HWND_BROADCAST) {
    for (HWND h : TopLevelWindows()) PostMessageW(h, msg, wParam, lParam);
    return TRUE;
  }
  Target t = TargetOf(hwnd);
  if (!t.queue || !t.queue->Post(MakeMsg(hwnd, msg, wParam, lParam))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A thread gets its queue on its first GetMessageW/PeekMessageW; before that posts fail.
  auto queue = ThreadQueue::ForThread(threadId);
  if (!queue || !queue->Post(MakeMsg(nullptr, msg, wParam, lParam))) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return TRUE;
}

void PostQuitMessage(int exitCode) { ThreadQueue::Current(true)->PostQuit(exitCode); }

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (hwnd && hwnd != reinterpret_cast<HWND>(static_cast<intptr_t>(-1)) && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  const BOOL r = ThreadQueue::Current(true)->Get(msg, hwnd, filterMin, filterMax);
  t_messageTime = msg->time;
  return r;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!msg) return FALSE;
  if (!ThreadQueue::Current(true)->Peek(msg, hwnd, filterMin, filterMax, removeFlags)) return FALSE;
  t_messageTime = msg->time;
  return TRUE;
}

BOOL WaitMessage() {
  ThreadQueue::Current(true)->WaitForMessage();
  return TRUE;
}

// Characters come from the display backend with the key events, so there is nothing to translate;
// the result still says whether the message was a key message.
BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  return (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP || msg->message == WM_SYSKEYDOWN ||
          msg->message == WM_SYSKEYUP)
             ? TRUE
             : FALSE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  t_messageTime = msg->time;
  if (msg->message == WM_TIMER && msg->lParam) {
    if (msg->hwnd && !IsOwnWindow(msg->hwnd)) return 0;
    // Only a procedure that SetTimer registered is called: a posted WM_TIMER's lParam is data.
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    std::shared_ptr<ThreadQueue> queue = ThreadQueue::Current(false);
    if (queue && queue->HasTimerProc(msg->hwnd, msg->wParam, proc)) {
      proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(Clock::NowMs()));
      return 0;
    }
  }
  if (!msg->hwnd) return 0;
  return DeliverToOwnWindow(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessageTime() { return t_messageTime; }



// ---- Timers ---------------------------------------------------------------------------------

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  if (!hwnd) {
    // A thread timer: a new id unless id names one of this thread's timers.
    auto queue = ThreadQueue::Current(true);
    if (id == 0 || !queue->HasTimer(nullptr, id)) id = g_nextThreadTimer.fetch_add(1);
    queue->SetTimer(nullptr, id, elapseMs, proc);
    return id;
  }
  Target t = TargetOf(hwnd);
  if (!t.queue) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  t.queue->SetTimer(hwnd, id, elapseMs, proc);
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  std::shared_ptr<ThreadQueue> queue = hwnd ? TargetOf(hwnd).queue : ThreadQueue::Current(false);
  if (!queue) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return queue->KillTimer(hwnd, id) ? TRUE : FALSE;
}
