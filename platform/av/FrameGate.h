// Admission of one member's frames of one view before they are decoded: only the size its
// presence announced, and no faster than its announced rate (with room for network jitter).
#pragma once

#include <chrono>

#include "platform/av/PresenceMessage.h"

namespace av::detail {

class FrameGate {
 public:
  using Clock = std::chrono::steady_clock;
  bool Admit(const ViewSpec& announced, int width, int height, Clock::time_point now);

 private:
  static constexpr double kBurst = 3;  // frames that may arrive bunched together
  double tokens_ = kBurst;
  Clock::time_point last_{};
};

}  // namespace av::detail
