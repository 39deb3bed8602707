// The message queue of one thread: posted messages, messages sent from other threads, the quit
// request, paint requests and timers. Windows' rule holds: a thread gets its queue on its first
// GetMessageW/PeekMessageW (or when it creates a window, sets a timer or sends across threads); a post
// to a thread without a queue fails.
// The process's main thread waits in the default GLib main context, where the queue is a source, so
// GTK and WebKit share its loop; other threads wait on a condition variable.
#pragma once

#include "platform/win32/winuser.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

struct _GMainContext;
struct _GSource;
class KernelObject;

// A message sent from another thread (or a call marshalled to the owner thread).
struct SentMessage {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::function<LRESULT()> call;  // run instead of a window procedure when set

  std::shared_ptr<class ThreadQueue> sender;  // null: nobody waits for the result
  LRESULT result = 0;                           // result and done: under the sender's lock
  bool done = false;
};

class ThreadQueue : public std::enable_shared_from_this<ThreadQueue> {
 public:
  enum class Take { Message, Quit, Empty };

  // The calling thread's queue, made on demand when create is set.
  static std::shared_ptr<ThreadQueue> Current(bool create = true);
  static std::shared_ptr<ThreadQueue> ForThread(DWORD threadId);
  static DWORD CurrentThreadId();
  static void WakeAll();

  explicit ThreadQueue(DWORD threadId, bool mainContext);
  ~ThreadQueue();
  ThreadQueue(const ThreadQueue&) = delete;
  ThreadQueue& operator=(const ThreadQueue&) = delete;

  DWORD ThreadId() const { return threadId_; }
  bool OnMainContext() const { return context_ != nullptr; }

  // Any thread. False when the thread has gone.
  bool Post(const MSG& msg);
  void PostQuit(int exitCode);
  // Any thread: queue without waiting; false when the thread's loop has ended.
  bool Enqueue(std::shared_ptr<SentMessage> message);
  // On this queue's own thread: hand message to target and wait for its result, handling the
  // messages other threads send here meanwhile. ifEnded at once when the target's loop has ended.
  LRESULT SendTo(ThreadQueue& target, std::shared_ptr<SentMessage> message, LRESULT ifEnded = 0);

  // Owner thread only.
  BOOL Get(MSG* msg, HWND filter, UINT first, UINT last);
  BOOL Peek(MSG* msg, HWND filter, UINT first, UINT last, UINT removeFlags);
  void WaitForMessage();
  void HandlePendingSends();
  // MsgWaitForMultipleObjects: the object signalled when a message sent from another thread
  // arrives (null for none); the previous one comes back. Owner thread.
  std::shared_ptr<KernelObject> SetSendWaiter(std::shared_ptr<KernelObject> waiter);
  bool HasPendingSends() const;

  // Timers: any thread.
  void SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
  bool KillTimer(HWND hwnd, UINT_PTR id);
  bool HasTimer(HWND hwnd, UINT_PTR id);
  // True when SetTimer gave that timer this procedure (DispatchMessageW calls no other).
  bool HasTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc);

  // A window without a backend that paints it asks for WM_PAINT here; BeginPaint ends the request.
  void RequestPaint(HWND hwnd);
  void PaintDone(HWND hwnd);
  // Drop what is queued for a destroyed window.
  void ForgetWindow(HWND hwnd);

  void Wake();
  // The thread is ending: waiting senders get 0, later posts and sends fail.
  void Shutdown();

  // GLib source callbacks (main thread).
  bool LoopPrepare(int* timeoutMs);
  bool LoopCheck();
  void LoopDispatch();

 private:
  struct Filter {
    HWND hwnd = nullptr;
    UINT first = 0;
    UINT last = 0;
  };
  struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT interval = 0;
    std::uint64_t due = 0;
    TIMERPROC proc = nullptr;
  };

  Take TakeMessage(MSG* out, const Filter& filter, bool remove, bool wantQuit, std::uint64_t* seq);
  bool MatchesLocked(HWND hwnd, UINT message, const Filter& filter) const;
  // Earliest due time of a timer that the filter lets through; UINT64_MAX when none.
  std::uint64_t NextDueLocked(const Filter& filter) const;
  bool ReadyLocked(const Filter& filter, bool wantQuit) const;
  void WaitForChange(const Filter& filter, std::uint64_t seenSeq);
  static void Handle(const std::shared_ptr<SentMessage>& message);
  static void Complete(const std::shared_ptr<SentMessage>& message, LRESULT result);
  // GetMessageW returning FALSE ends the loop: sends fail until the thread retrieves messages again
  // (GetMessageW, PeekMessageW, or waiting in its own cross-thread send).
  void EndLoop();
  void Reopen();
  void WakeOwner();

  const DWORD threadId_;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::uint64_t seq_ = 0;
  std::deque<MSG> posted_;
  std::deque<std::shared_ptr<SentMessage>> sends_;
  std::atomic<bool> hasSends_{false};  // !sends_.empty(), written under mutex_, read without it
  std::shared_ptr<KernelObject> sendWaiter_;
  std::set<HWND> paint_;
  std::vector<Timer> timers_;
  bool quit_ = false;
  int quitCode_ = 0;
  bool ended_ = false;
  bool dead_ = false;

  // Main thread: the GLib context, our source in it, and the filter of the innermost
  // GetMessageW/PeekMessageW (depth 0 = someone else runs the GLib loop).
  _GMainContext* context_ = nullptr;
  _GSource* source_ = nullptr;
  int depth_ = 0;
  Filter loopFilter_;
};
