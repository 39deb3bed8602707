// The time base of the null device: real time by default, replaceable so tests can run its pace
// without waiting.
#pragma once

#include <cstdint>

class WaveClock {
 public:
  virtual ~WaveClock() = default;
  virtual std::int64_t NowMicros() = 0;
  virtual void SleepUntil(std::int64_t micros) = 0;

  // The monotonic system clock.
  static WaveClock& System();
};
