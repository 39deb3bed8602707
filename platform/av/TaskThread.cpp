/*
 * A queue served in order by one thread, with posted_ and done_ counting tasks so that Flush knows
 * when to return. Stop refuses new tasks but lets queued ones run.
 */
#include "platform/av/TaskThread.h"

namespace av::detail {

TaskThread::TaskThread() : thread_([this] { Run(); }) {}

TaskThread::~TaskThread() { Stop(); }

void TaskThread::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.push_back(std::move(task));
    ++posted_;
  }
  changed_.notify_all();
}

void TaskThread::Flush() {
  if (IsCurrent()) return;
  std::unique_lock lock(mutex_);
  const auto target = posted_;
  // With 5 posted and 3 done it waits for the fifth; tasks posted later do not prolong it.
  changed_.wait(lock, [&] { return done_ >= target || !thread_.joinable(); });
}

void TaskThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable() && !IsCurrent()) thread_.join();
}

void TaskThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return;  // stopping and drained
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    // Unlocked so that a task can post further tasks.
    lock.unlock();
    task();
    lock.lock();
    ++done_;
    changed_.notify_all();
  }
}

}  // namespace av::detail
