// The time source of GetTickCount and of timers. Tests switch to a virtual clock that only moves
// when told to, so timer behaviour can be checked without sleeping.
#pragma once

#include <cstdint>

class Clock {
 public:
  // Milliseconds of the current clock (monotonic; the real one counts from boot).
  static std::uint64_t NowMs();

  // Switch to a virtual clock standing at startMs.
  static void UseVirtual(std::uint64_t startMs);
  // Move the virtual clock forward and wake every message loop so due timers fire there.
  static void Advance(std::uint64_t ms);
  static void UseReal();
  static bool IsVirtual();
};
