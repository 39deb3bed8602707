// Capture times of frames and sound: the wall clock in microseconds, so that they mean the same
// at the other members.
#pragma once

#include <chrono>
#include <cstdint>

namespace av::detail {

inline std::uint64_t WallMicros() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
}

}  // namespace av::detail
