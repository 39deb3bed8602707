/*
 * Implements the default time base on the steady clock, which changes of the wall clock do not
 * move.
 */
#include "platform/wave/WaveClock.h"

#include <chrono>
#include <thread>

namespace {

class SystemWaveClock final : public WaveClock {
 public:
  std::int64_t NowMicros() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void SleepUntil(std::int64_t micros) override {
    // A time already past returns at once.
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::microseconds(micros)));
  }
};

}  // namespace

WaveClock& WaveClock::System() {
  static SystemWaveClock clock;
  return clock;
}
