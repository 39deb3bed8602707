// The layers' worker thread: runs posted tasks one after another, in the order they were posted.
// The messaging layer's callbacks and the audio/video SDK's completions both run on one. Header
// only: qavsdk.so takes no library of the messaging layer.
//
// Rules (each one checked):
// - Post: any thread. True: the task will run. False: it never will (the thread is stopping).
// - Flush: any thread but its own (false there: it would wait for itself).
// - Stop and destruction: the thread that made it, or a task on the thread itself. Everything
//   accepted runs first. On its own thread the queue is run at once, inside the call, and the
//   thread ends when the current task returns: nothing of the object is touched after that, so
//   a task may destroy the object that owns the thread. Stop from any other thread is refused
//   (false, one line on stderr).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace veko {

class TaskThread {
 public:
  // `on_start` runs first on the new thread (e.g. to give it an alternate signal stack).
  explicit TaskThread(std::function<void()> on_start = {})
      : state_(std::make_shared<State>()), owner_(std::this_thread::get_id()) {
    thread_ = std::thread([state = state_, on_start = std::move(on_start)] {
      if (on_start) on_start();
      Loop(*state);
    });
    worker_ = thread_.get_id();
  }
  ~TaskThread() {
    if (!IsCurrent() && std::this_thread::get_id() != owner_) {
      std::fprintf(stderr, "TaskThread: destroyed on a thread that does not own it\n");
    }
    Finish();
  }
  TaskThread(const TaskThread&) = delete;
  TaskThread& operator=(const TaskThread&) = delete;

  bool Post(std::function<void()> task) {
    // Nothing of the object is touched once the task is queued: it may destroy the object.
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    if (s.stopping) return false;
    s.tasks.push_back(std::move(task));
    ++s.posted;
    s.changed.notify_all();
    return true;
  }

  // Waits until every task posted before the call has run.
  bool Flush() {
    if (IsCurrent()) return false;
    std::unique_lock lock(state_->mutex);
    const auto target = state_->posted;
    state_->changed.wait(lock, [&] { return state_->done >= target || state_->ended; });
    return true;
  }

  bool Stop() {
    if (!IsCurrent() && std::this_thread::get_id() != owner_) {
      std::fprintf(stderr, "TaskThread: Stop refused on a thread that does not own it\n");
      return false;
    }
    Finish();
    return true;
  }

  bool IsCurrent() const { return std::this_thread::get_id() == worker_; }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> tasks;
    std::uint64_t posted = 0;
    std::uint64_t done = 0;
    bool stopping = false;
    bool ended = false;  // the loop has returned
  };

  // Runs one task outside the lock; false when none was queued.
  static bool RunOne(State& s, std::unique_lock<std::mutex>& lock) {
    if (s.tasks.empty()) return false;
    auto task = std::move(s.tasks.front());
    s.tasks.pop_front();
    lock.unlock();
    task();
    task = nullptr;  // its captures go before the lock is taken again
    lock.lock();
    ++s.done;
    s.changed.notify_all();
    return true;
  }

  static void Loop(State& s) {
    std::unique_lock lock(s.mutex);
    for (;;) {
      s.changed.wait(lock, [&] { return s.stopping || !s.tasks.empty(); });
      if (!RunOne(s, lock)) break;  // stopping and drained
    }
    s.ended = true;
    s.changed.notify_all();
  }

  void Finish() {
    std::unique_lock lock(state_->mutex);
    if (finishing_) {
      // Stopped before, or the owner is joining while a task on the thread stops it too.
      if (!IsCurrent()) state_->changed.wait(lock, [&] { return state_->ended; });
      return;
    }
    finishing_ = true;
    state_->stopping = true;
    state_->changed.notify_all();
    if (IsCurrent()) {
      while (RunOne(*state_, lock)) {
      }
      thread_.detach();  // ends once the running task returns; it holds its own state
      return;
    }
    lock.unlock();
    thread_.join();
  }

  std::shared_ptr<State> state_;
  const std::thread::id owner_;
  std::thread::id worker_;
  bool finishing_ = false;  // under state_->mutex
  std::thread thread_;
};

}  // namespace veko

namespace av::detail {
using veko::TaskThread;
}  // namespace av::detail
