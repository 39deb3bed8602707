// Runs one task after a delay on a thread of its own; arming again replaces the task.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace av::detail {

class OneShotTimer {
 public:
  OneShotTimer() = default;
  ~OneShotTimer();
  OneShotTimer(const OneShotTimer&) = delete;
  OneShotTimer& operator=(const OneShotTimer&) = delete;

  void Arm(std::chrono::milliseconds delay, std::function<void()> task);
  // The armed task will not run; a running one is waited for (unless this is its own thread).
  void Cancel();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> task_;
  std::chrono::steady_clock::time_point due_{};
  bool running_task_ = false;
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace av::detail
