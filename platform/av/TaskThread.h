// The layers' worker thread: runs posted tasks one after another, in the order they were posted.
// The messaging layer's callbacks and the audio/video SDK's completions both run on one. Header
// only: qavsdk.so takes no library of the messaging layer.
//
// Rules (each one checked):
// - Post: any thread. True: the task will run. False: it never will (the thread is stopping).
// - PostDelayed: the same, except that a task not yet due when the thread stops is dropped.
// - Flush: any thread but its own (false there: it would wait for itself).
// - Stop and destruction: the thread that made it, or a task on the thread itself. Everything
//   accepted runs first. On its own thread the queue is run at once, inside the call, and the
//   thread ends when the current task returns: nothing of the object is touched after that, so
//   a task may destroy the object that owns the thread. Stop from any other thread is refused
//   (false, one line on stderr).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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

  bool Post(std::function<void()> task) { return Queue(std::nullopt, std::move(task)); }
  bool PostDelayed(std::chrono::milliseconds delay, std::function<void()> task) {
    return Queue(Clock::now() + delay, std::move(task));
  }

  // Waits until every task posted before the call has run (delayed ones not included).
  bool Flush() {
    if (IsCurrent()) return false;
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    const auto target = s.posted;
    ++s.waiters;
    s.done_cv.wait(lock, [&] { return s.done >= target || s.ended; });
    --s.waiters;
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
  using Clock = std::chrono::steady_clock;

  struct State {
    std::mutex mutex;
    std::condition_variable work;     // the loop waits here
    std::condition_variable done_cv;  // Flush and Finish wait here
    bool idle = false;                // the loop is waiting for work
    int waiters = 0;                  // on done_cv
    std::deque<std::function<void()>> tasks;
    std::multimap<Clock::time_point, std::function<void()>> delayed;  // by due time, then post order
    std::uint64_t posted = 0;
    std::uint64_t done = 0;
    bool stopping = false;
    bool ended = false;  // the loop has returned
  };

  bool Queue(std::optional<Clock::time_point> due, std::function<void()> task) {
    // The task may destroy this object as soon as it is queued: only the state, kept alive by
    // this copy, is touched after that.
    std::shared_ptr<State> s = state_;
    bool wake = false;
    {
      std::lock_guard lock(s->mutex);
      if (s->stopping) return false;
      if (due) {
        s->delayed.emplace(*due, std::move(task));
      } else {
        s->tasks.push_back(std::move(task));
        ++s->posted;
      }
      wake = s->idle;
    }
    // Only a waiting loop needs the wake-up: a busy one looks at the queue before it waits.
    if (wake) s->work.notify_one();
    return true;
  }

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
    if (s.waiters) s.done_cv.notify_all();
    return true;
  }

  static void MoveDueTasks(State& s) {
    const auto now = Clock::now();
    while (!s.delayed.empty() && s.delayed.begin()->first <= now) {
      s.tasks.push_back(std::move(s.delayed.begin()->second));
      s.delayed.erase(s.delayed.begin());
      ++s.posted;
    }
  }

  static void Loop(State& s) {
    std::unique_lock lock(s.mutex);
    for (;;) {
      if (s.tasks.empty() && !s.stopping) {
        s.idle = true;
        if (s.delayed.empty()) {
          s.work.wait(lock);
        } else {
          s.work.wait_until(lock, s.delayed.begin()->first);
        }
        s.idle = false;
      }
      if (!s.stopping) MoveDueTasks(s);
      if (RunOne(s, lock)) continue;
      if (s.stopping) break;  // drained
    }
    auto dropped = std::move(s.delayed);  // destroyed outside the lock: their captures may post
    s.delayed.clear();
    s.ended = true;
    s.done_cv.notify_all();
    lock.unlock();
  }

  void Finish() {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    if (finishing_) {
      // Stopped before, or the owner is joining while a task on the thread stops it too.
      if (!IsCurrent()) {
        ++s.waiters;
        s.done_cv.wait(lock, [&] { return s.ended; });
        --s.waiters;
      }
      return;
    }
    finishing_ = true;
    s.stopping = true;
    s.work.notify_one();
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
