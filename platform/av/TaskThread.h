// The SDK's own thread for completions and events: runs posted tasks one after another.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace av::detail {

class TaskThread {
 public:
  TaskThread();
  ~TaskThread();
  TaskThread(const TaskThread&) = delete;
  TaskThread& operator=(const TaskThread&) = delete;

  // Dropped once Stop has begun.
  void Post(std::function<void()> task);
  // Waits until every task posted before the call has run; returns at once on the thread itself.
  void Flush();
  // Runs the tasks already queued, then ends the thread. Not from the thread itself.
  void Stop();
  bool IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> tasks_;
  unsigned long long posted_ = 0;
  unsigned long long done_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace av::detail
