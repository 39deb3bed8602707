/*
 * Keeps a single task slot and its due time under one mutex, served by a thread that the first Arm
 * starts. Arm, Cancel and the destructor change that state and then wake or wait for the thread.
 */
#include "platform/av/OneShotTimer.h"

#include "platform/win32/ExceptionFilter.h"

namespace av::detail {

OneShotTimer::~OneShotTimer() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
    task_ = nullptr;
  }
  changed_.notify_all();
  // A task must not destroy its own timer, because a thread cannot join itself.
  if (thread_.joinable()) thread_.join();
}

void OneShotTimer::Arm(std::chrono::milliseconds delay, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    task_ = std::move(task);
    due_ = std::chrono::steady_clock::now() + delay;
    if (!thread_.joinable())
      thread_ = std::thread([this] {
        UseAlternateSignalStack();
        Run();
      });
  }
  changed_.notify_all();
}

void OneShotTimer::Cancel() {
  std::unique_lock lock(mutex_);
  task_ = nullptr;
  if (std::this_thread::get_id() == thread_.get_id()) return;
  changed_.wait(lock, [this] { return !running_task_; });
}

void OneShotTimer::Run() {
  std::unique_lock lock(mutex_);
  while (!ending_) {
    if (!task_) {
      changed_.wait(lock);
      continue;
    }
    if (changed_.wait_until(lock, due_) != std::cv_status::timeout) continue;
    // Arm may have set a later time just as the wait ran out, so the due time is checked again.
    if (!task_ || std::chrono::steady_clock::now() < due_) continue;
    auto task = std::move(task_);
    task_ = nullptr;
    running_task_ = true;
    // Unlocked so that the task itself may call Arm or Cancel.
    lock.unlock();
    task();
    lock.lock();
    running_task_ = false;
    changed_.notify_all();
  }
}

}  // namespace av::detail
