// Times one performance test. Render thread only.
#pragma once

#include <chrono>
#include <cstdint>

namespace client::performance_test {

// Reads the monotonic clock: a wall-clock step (NTP, a user's change) during a run would give a
// wrong or negative time.
class PerfStopwatch {
 public:
  using Clock = std::chrono::steady_clock;

  void Start() {
    running_ = true;
    start_ = Clock::now();
  }
  void Stop() {
    stop_ = Clock::now();
    running_ = false;
  }
  bool IsRunning() const { return running_; }
  // Whole milliseconds from Start to Stop; the running state is not checked.
  std::int64_t Delta() const { return std::chrono::duration_cast<std::chrono::milliseconds>(stop_ - start_).count(); }

 private:
  bool running_ = false;
  Clock::time_point start_{};
  Clock::time_point stop_{};
};

}  // namespace client::performance_test
