/*
 * A token bucket that admits a frame only when its size matches the announced view and a whole
 * token is left.
 */
#include "platform/av/FrameGate.h"

#include <algorithm>

namespace av::detail {

bool FrameGate::Admit(const ViewSpec& announced, int width, int height, Clock::time_point now) {
  if (!announced.Valid() || width != announced.width || height != announced.height) return false;
  if (last_ != Clock::time_point{}) {
    const double seconds = std::chrono::duration<double>(now - last_).count();
    // At 10 fps a token returns about every 67 ms; a long pause still refills to only 3.
    tokens_ = std::min(kBurst, tokens_ + seconds * announced.fps * 1.5);
  }
  last_ = now;
  if (tokens_ < 1) return false;
  tokens_ -= 1;
  return true;
}

}  // namespace av::detail
