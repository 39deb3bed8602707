/*
 * Keeps one queue per thread that other threads fill under mutex_ and the owner empties in
 * TakeMessage. Each addition raises seq_ and wakes the owner; a worker thread compares seq_ with
 * the value it last saw, so nothing added between its scan and its wait is missed. The main thread
 * blocks in GLib instead, where LoopPrepare and LoopCheck ask the same readiness question. Sent
 * messages go ahead of everything else and are answered through Complete, which wakes the sender
 * blocked in SendTo.
 */
#include "platform/win32/ThreadQueue.h"

#include "platform/win32/Clock.h"
#include "platform/win32/KernelObject.h"
#include "platform/win32/MainLoopSource.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowHooks.h"
#include "platform/win32/WindowTable.h"

#include <glib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace {

// As a filter window, -1 selects messages that carry no window.
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));

// The map holds weak references: the owning one is in the thread's t_holder, so an entry alone
// does not keep a queue alive.
struct Registry {
  std::mutex mutex;
  std::map<DWORD, std::weak_ptr<ThreadQueue>> queues;
};

Registry& TheRegistry() {
  static Registry* r = new Registry;  // outlives thread-exit clean-up
  return *r;
}

// Ends the thread's queue when the thread ends.
struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue;
  // Runs at thread exit. The queue is shut down first, so it accepts no new work while the
  // thread's windows leave the table.
  ~QueueHolder() {
    if (!queue) return;
    queue->Shutdown();
    auto& table = WindowTable::Instance();
    for (HWND h : table.WindowsOfThread(queue->ThreadId())) table.Remove(h);
  }
};
thread_local QueueHolder t_holder;

// A range of 0 to 0 means no range. Otherwise both ends are included, so first = last = WM_TIMER
// selects just that message.
bool InRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

}  // namespace

DWORD ThreadQueue::CurrentThreadId() {
  thread_local DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
  return id;
}

std::shared_ptr<ThreadQueue> ThreadQueue::Current(bool create) {
  if (t_holder.queue || !create) return t_holder.queue;
  const DWORD tid = CurrentThreadId();
  // On Linux the main thread's id equals the process id, so this picks the one queue that waits in
  // the GLib context.
  const bool mainThread = static_cast<pid_t>(tid) == getpid();
  auto queue = std::make_shared<ThreadQueue>(tid, mainThread);
  {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Assignment, not insertion: the kernel may reuse a thread id, and the new queue must then
    // replace a leftover entry.
    r.queues[tid] = queue;
  }
  t_holder.queue = queue;
  return queue;
}

std::shared_ptr<ThreadQueue> ThreadQueue::ForThread(DWORD threadId) {
  auto& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.queues.find(threadId);
  return it == r.queues.end() ? nullptr : it->second.lock();
}

void ThreadQueue::WakeAll() {
  std::vector<std::shared_ptr<ThreadQueue>> all;
  {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Strong references are gathered first, so the registry lock is released before any queue's
    // mutex_ is taken.
    for (auto& [id, weak] : r.queues)
      if (auto q = weak.lock()) all.push_back(std::move(q));
  }
  for (auto& q : all) q->Wake();
}

ThreadQueue::ThreadQueue(DWORD threadId, bool mainContext) : threadId_(threadId) {
  if (mainContext) {
    context_ = g_main_context_default();
    source_ = MainLoopSource::Attach(this, context_);
  }
}

ThreadQueue::~ThreadQueue() {
  if (source_) {
    // Destroying detaches the source from the context, and the unref then drops the reference held
    // here. Both are needed.
    g_source_destroy(source_);
    g_source_unref(source_);
  }
}

// ---- Any thread ------------------------------------------------------------------------

bool ThreadQueue::Post(const MSG& msg) {
  {
    std::lock_guard lock(mutex_);
    if (dead_) return false;
    // As on Windows, consecutive moves of one window with the same buttons are one message with the
    // latest position, so a slow handler is never flooded by motion.
    if (msg.message == WM_MOUSEMOVE && !posted_.empty() && posted_.back().message == WM_MOUSEMOVE &&
        posted_.back().hwnd == msg.hwnd && posted_.back().wParam == msg.wParam) {
      // Only the last entry is compared, so a move, a button press and another move stay three
      // messages in their order.
      posted_.back() = msg;
    } else {
      posted_.push_back(msg);
    }
    ++seq_;
  }
  WakeOwner();
  return true;
}

void ThreadQueue::PostQuit(int exitCode) {
  {
    std::lock_guard lock(mutex_);
    // The request is a flag and not an entry in posted_, so messages already posted still come out
    // first. A second call before retrieval replaces the exit code.
    quit_ = true;
    quitCode_ = exitCode;
    ++seq_;
  }
  WakeOwner();
}

bool ThreadQueue::Enqueue(std::shared_ptr<SentMessage> message) {
  std::shared_ptr<KernelObject> waiter;
  {
    std::lock_guard lock(mutex_);
    // Refusing here keeps a sender from waiting on a thread that will not answer. The test shares
    // the lock with EndLoop's swap, so a message is either refused or among those EndLoop answers.
    if (ended_ || dead_) return false;
    sends_.push_back(std::move(message));
    hasSends_.store(true, std::memory_order_release);
    ++seq_;
    waiter = sendWaiter_;
  }
  WakeOwner();
  if (waiter) waiter->Signal();
  return true;
}

std::shared_ptr<KernelObject> ThreadQueue::SetSendWaiter(std::shared_ptr<KernelObject> waiter) {
  std::lock_guard lock(mutex_);
  // After the swap the parameter holds the previous waiter, which the caller can put back after a
  // nested wait.
  sendWaiter_.swap(waiter);
  return waiter;
}

bool ThreadQueue::HasPendingSends() const {
  std::lock_guard lock(mutex_);
  return !sends_.empty();
}

void ThreadQueue::Wake() {
  {
    std::lock_guard lock(mutex_);
    ++seq_;
  }
  WakeOwner();
}

// Both wake-ups matter for the main thread: it sleeps in GLib while retrieving messages, but on
// cv_ while SendTo waits for a result.
void ThreadQueue::WakeOwner() {
  cv_.notify_all();
  if (context_) g_main_context_wakeup(context_);
}

void ThreadQueue::Complete(const std::shared_ptr<SentMessage>& message, LRESULT result) {
  auto sender = message->sender;
  if (!sender) return;
  {
    // SendTo tests done under the sender's mutex_. Setting it without that lock could fall between
    // the test and the wait, and the notification would be lost.
    std::lock_guard lock(sender->mutex_);
    message->result = result;
    message->done = true;
  }
  sender->cv_.notify_all();
}

void ThreadQueue::EndLoop() {
  std::deque<std::shared_ptr<SentMessage>> waiting;
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
    // The messages are moved out so that Complete runs without mutex_ held. It locks the sender's
    // queue, and two queues ending at once could otherwise block each other.
    waiting.swap(sends_);
    hasSends_.store(false, std::memory_order_release);
  }
  for (auto& m : waiting) Complete(m, 0);
}

void ThreadQueue::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    // Set before EndLoop drains the sends, so none can be added after the drain, even if the loop
    // is reopened.
    dead_ = true;
    posted_.clear();
    timers_.clear();
    paint_.clear();
  }
  EndLoop();
  auto& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.queues.find(threadId_);
  // A later thread with the same id may have replaced the entry, so only this queue's own entry is
  // removed.
  if (it != r.queues.end() && it->second.lock().get() == this) r.queues.erase(it);
}

void ThreadQueue::SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  constexpr UINT kMinimum = 10, kMaximum = 0x7FFFFFFF;  // USER_TIMER_MINIMUM/MAXIMUM
  // An interval of 0 becomes 10 ms.
  elapseMs = std::clamp(elapseMs, kMinimum, kMaximum);
  {
    std::lock_guard lock(mutex_);
    const std::uint64_t due = Clock::NowMs() + elapseMs;
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    // Window and id together name a timer, so setting it again restarts it. Set at 1000 with 200
    // it is due at 1200; set again at 1100 with 500 it is due once, at 1600.
    if (it != timers_.end()) {
      it->interval = elapseMs;
      it->due = due;
      it->proc = proc;
    } else {
      timers_.push_back(Timer{hwnd, id, elapseMs, due, proc});
    }
    ++seq_;
  }
  WakeOwner();
}

bool ThreadQueue::KillTimer(HWND hwnd, UINT_PTR id) {
  std::lock_guard lock(mutex_);
  // WM_TIMER is built from timers_ at retrieval, so removing the entry leaves no tick of it
  // waiting in posted_.
  return std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }) > 0;
}

bool ThreadQueue::HasTimer(HWND hwnd, UINT_PTR id) {
  std::lock_guard lock(mutex_);
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

bool ThreadQueue::HasTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
  std::lock_guard lock(mutex_);
  return proc && std::any_of(timers_.begin(), timers_.end(),
                             [&](const Timer& t) { return t.hwnd == hwnd && t.id == id && t.proc == proc; });
}

void ThreadQueue::RequestPaint(HWND hwnd) {
  {
    std::lock_guard lock(mutex_);
    // Requests for one window merge until PaintDone, and a repeated one does not wake the owner.
    if (!paint_.insert(hwnd).second) return;
    ++seq_;
  }
  WakeOwner();
}

void ThreadQueue::PaintDone(HWND hwnd) {
  std::lock_guard lock(mutex_);
  paint_.erase(hwnd);
}

// Sent messages are left in sends_, because their senders still wait for an answer.
void ThreadQueue::ForgetWindow(HWND hwnd) {
  std::lock_guard lock(mutex_);
  std::erase_if(posted_, [&](const MSG& m) { return m.hwnd == hwnd; });
  std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd; });
  paint_.erase(hwnd);
}

// ---- Sending ---------------------------------------------------------------------------

LRESULT ThreadQueue::SendTo(ThreadQueue& target, std::shared_ptr<SentMessage> message, LRESULT ifEnded) {
  message->sender = shared_from_this();
  // Open before the target can see the message: its handler may send back at once.
  Reopen();  // waiting here handles sends again
  if (!target.Enqueue(message)) return ifEnded;
  std::unique_lock lock(mutex_);
  // Handling sends while waiting prevents a deadlock. If A sends to B and B's handler sends back
  // to A, A answers B from this loop, B's handler finishes, and only then is A's message done.
  while (!message->done) {
    if (!sends_.empty()) {
      auto incoming = std::move(sends_.front());
      sends_.pop_front();
      hasSends_.store(!sends_.empty(), std::memory_order_release);
      // The handler may post, set timers or send through this same queue, so mutex_ must be free
      // while it runs.
      lock.unlock();
      Handle(incoming);
      lock.lock();
      continue;
    }
    cv_.wait(lock);
  }
  return message->result;
}

// A marshalled call skips the hooks and the window procedure. Complete must follow on either path,
// or the sender waits on.
void ThreadQueue::Handle(const std::shared_ptr<SentMessage>& message) {
  LRESULT result = 0;
  if (message->call) {
    result = message->call();
  } else {
    WindowHooks::RunCallWndProc(message->hwnd, message->message, message->wParam, message->lParam, false);
    result = DeliverToOwnWindow(message->hwnd, message->message, message->wParam, message->lParam);
  }
  Complete(message, result);
}

void ThreadQueue::HandlePendingSends() {
  // Most turns of a loop find no send: they take no lock for that (one lock per message taken).
  // A send that arrives right after the check is seen by the wait, whose test is under the lock.
  while (hasSends_.load(std::memory_order_acquire)) {
    std::shared_ptr<SentMessage> incoming;
    {
      std::lock_guard lock(mutex_);
      if (sends_.empty()) return;
      incoming = std::move(sends_.front());
      sends_.pop_front();
      hasSends_.store(!sends_.empty(), std::memory_order_release);
    }
    Handle(incoming);
  }
}

// ---- Retrieval -------------------------------------------------------------------------

bool ThreadQueue::MatchesLocked(HWND hwnd, UINT message, const Filter& filter) const {
  if (!InRange(message, filter.first, filter.last)) return false;
  if (!filter.hwnd) return true;
  if (filter.hwnd == kThreadMessagesOnly) return hwnd == nullptr;
  if (hwnd == filter.hwnd) return true;
  if (!hwnd) return false;
  auto& table = WindowTable::Instance();
  std::lock_guard lock(table.Mutex());
  return table.IsDescendantLocked(filter.hwnd, hwnd);
}

std::uint64_t ThreadQueue::NextDueLocked(const Filter& filter) const {
  std::uint64_t next = UINT64_MAX;
  for (const Timer& t : timers_)
    if (t.due < next && MatchesLocked(t.hwnd, WM_TIMER, filter)) next = t.due;
  return next;
}

// Looks for what TakeMessage would return, without taking it. The two must agree: a wrong yes
// makes the loop spin, a wrong no leaves a message lying. Sends count whatever the filter is.
bool ThreadQueue::ReadyLocked(const Filter& filter, bool wantQuit) const {
  if (!sends_.empty()) return true;
  for (const MSG& m : posted_)
    if (MatchesLocked(m.hwnd, m.message, filter)) return true;
  if (wantQuit && quit_ && InRange(WM_QUIT, filter.first, filter.last)) return true;
  for (HWND h : paint_)
    if (MatchesLocked(h, WM_PAINT, filter)) return true;
  // Without a matching timer the due time is UINT64_MAX, which the clock does not reach.
  return NextDueLocked(filter) <= Clock::NowMs();
}

ThreadQueue::Take ThreadQueue::TakeMessage(MSG* out, const Filter& filter, bool remove, bool wantQuit,
                                           std::uint64_t* seq) {
  HandlePendingSends();
  std::lock_guard lock(mutex_);
  // Read under the same lock as the scan below, so whatever is added after an empty result makes
  // seq_ differ from this value.
  if (seq) *seq = seq_;
  // Windows' order: posted messages, then the quit request, then paint, then timers.
  for (auto it = posted_.begin(); it != posted_.end(); ++it) {
    if (!MatchesLocked(it->hwnd, it->message, filter)) continue;
    *out = *it;
    if (remove) posted_.erase(it);
    return Take::Message;
  }
  if (wantQuit && quit_ && InRange(WM_QUIT, filter.first, filter.last)) {
    *out = MSG{};
    out->message = WM_QUIT;
    out->wParam = static_cast<WPARAM>(quitCode_);
    out->time = static_cast<DWORD>(Clock::NowMs());
    if (remove) quit_ = false;
    return Take::Quit;
  }
  for (HWND h : paint_) {
    if (!MatchesLocked(h, WM_PAINT, filter)) continue;
    *out = MSG{};
    out->hwnd = h;
    out->message = WM_PAINT;
    out->time = static_cast<DWORD>(Clock::NowMs());
    return Take::Message;  // stays until BeginPaint/ValidateRect
  }
  const std::uint64_t now = Clock::NowMs();
  // The most overdue timer wins: at 1000, one due at 970 goes before one due at 990. On equal
  // times the earlier entry in timers_ is kept.
  Timer* due = nullptr;
  for (Timer& t : timers_)
    if (t.due <= now && (!due || t.due < due->due) && MatchesLocked(t.hwnd, WM_TIMER, filter)) due = &t;
  // With an interval of 100, a timer due at 1000 but taken at 1350 gives one message and is next
  // due at 1450.
  if (due) {
    *out = MSG{};
    out->hwnd = due->hwnd;
    out->message = WM_TIMER;
    out->wParam = due->id;
    out->lParam = reinterpret_cast<LPARAM>(due->proc);
    out->time = static_cast<DWORD>(now);
    // One WM_TIMER however late the loop is; the next one an interval from now.
    if (remove) due->due = now + due->interval;
    return Take::Message;
  }
  return Take::Empty;
}

void ThreadQueue::WaitForChange(const Filter& filter, std::uint64_t seenSeq) {
  std::unique_lock lock(mutex_);
  while (seq_ == seenSeq && sends_.empty()) {
    const std::uint64_t due = NextDueLocked(filter);
    // Sleeping does not bring a virtual clock forward, so only a wake-up ends this wait.
    if (due == UINT64_MAX || Clock::IsVirtual()) {
      cv_.wait(lock);
      continue;
    }
    const std::uint64_t now = Clock::NowMs();
    if (due <= now) return;
    cv_.wait_for(lock, std::chrono::milliseconds(due - now));
  }
}

void ThreadQueue::Reopen() {
  // Only this thread writes ended_, so its own unlocked read races with nothing.
  if (!ended_) return;
  std::lock_guard lock(mutex_);
  ended_ = false;
}

BOOL ThreadQueue::Get(MSG* msg, HWND filterHwnd, UINT first, UINT last) {
  const Filter filter{filterHwnd, first, last};
  Reopen();
  // A handler may run a nested Get with another filter. Saving the filter here and restoring it at
  // the end gives the outer loop its own back.
  const Filter saved = loopFilter_;
  loopFilter_ = filter;
  ++depth_;
  BOOL result = TRUE;
  for (;;) {
    std::uint64_t seq = 0;
    const Take t = TakeMessage(msg, filter, true, true, &seq);
    if (t == Take::Message && msg->message != WM_QUIT) break;
    if (t != Take::Empty) {  // the quit request, or a posted WM_QUIT
      result = FALSE;
      break;
    }
    // GLib calls LoopPrepare with loopFilter_, so the iteration blocks until something matches or
    // another source runs. Either way the loop scans again.
    if (context_)
      g_main_context_iteration(context_, TRUE);
    else
      WaitForChange(filter, seq);
  }
  --depth_;
  loopFilter_ = saved;
  if (!result) EndLoop();
  return result;
}

BOOL ThreadQueue::Peek(MSG* msg, HWND filterHwnd, UINT first, UINT last, UINT removeFlags) {
  const Filter filter{filterHwnd, first, last};
  Reopen();
  if (context_) {
    // Let GTK turn pending events into messages first.
    const Filter saved = loopFilter_;
    loopFilter_ = filter;
    ++depth_;
    g_main_context_iteration(context_, FALSE);
    --depth_;
    loopFilter_ = saved;
  }
  // A quit request also returns true here, and without PM_REMOVE it stays for the next call.
  // Unlike Get, this does not end the loop.
  return TakeMessage(msg, filter, (removeFlags & PM_REMOVE) != 0, true, nullptr) != Take::Empty;
}

void ThreadQueue::WaitForMessage() {
  std::uint64_t seq = 0;
  {
    std::lock_guard lock(mutex_);
    seq = seq_;
  }
  if (context_) {
    // A raised depth_ keeps LoopDispatch from taking the message, which stays for the caller to
    // retrieve.
    ++depth_;
    g_main_context_iteration(context_, TRUE);
    --depth_;
  } else {
    WaitForChange(Filter{}, seq);
  }
}

// ---- GLib source (main thread) -----------------------------------------------------------

bool ThreadQueue::LoopPrepare(int* timeoutMs) {
  // At depth 0 no Get is there to return FALSE, so the quit request does not count as ready and
  // stays set.
  const Filter filter = depth_ > 0 ? loopFilter_ : Filter{};
  std::lock_guard lock(mutex_);
  if (ReadyLocked(filter, depth_ > 0)) {
    *timeoutMs = 0;
    return true;
  }
  // GLib reads -1 as no time limit. Otherwise the wait ends at the next timer: due at 1250 and now
  // 1000 gives 250.
  const std::uint64_t due = NextDueLocked(filter);
  if (due == UINT64_MAX || Clock::IsVirtual()) {
    *timeoutMs = -1;
  } else {
    const std::uint64_t now = Clock::NowMs();
    *timeoutMs = due <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(due - now, INT32_MAX));
  }
  return false;
}

// The poll may have ended for another source or a wake-up, so readiness is tested afresh.
bool ThreadQueue::LoopCheck() {
  const Filter filter = depth_ > 0 ? loopFilter_ : Filter{};
  std::lock_guard lock(mutex_);
  return ReadyLocked(filter, depth_ > 0);
}

void ThreadQueue::LoopDispatch() {
  // Inside GetMessageW/PeekMessageW the caller takes the message itself.
  if (depth_ > 0) return;
  // Someone else runs the GLib loop: deliver what is due, a bounded batch per turn.
  for (int i = 0; i < 64; ++i) {
    MSG msg{};
    if (TakeMessage(&msg, Filter{}, true, false, nullptr) != Take::Message) return;
    DispatchMessageW(&msg);
  }
}
