// A capture thread that calls its body at a fixed rate until stopped.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/win32/ExceptionFilter.h"

namespace av::detail {

class PacedThread {
 public:
  ~PacedThread() { Stop(); }
  // `body` returns false to end the thread early.
  void Start(int fps, std::function<bool()> body) {
    Stop();
    running_ = true;
    thread_ = std::thread([this, fps, body = std::move(body)] {
      UseAlternateSignalStack();  // a stack overflow here still leaves a dump
      const auto period = std::chrono::microseconds(1000000 / (fps > 0 ? fps : 1));
      auto next = std::chrono::steady_clock::now();
      while (running_) {
        if (!body()) break;
        next += period;
        const auto now = std::chrono::steady_clock::now();
        if (next < now) next = now;  // late: no burst to catch up
        std::this_thread::sleep_until(next);
      }
    });
  }
  void Stop() {
    running_ = false;
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  }

 private:
  std::atomic<bool> running_{false};
  std::thread thread_;
};

}  // namespace av::detail
