/*
 * Collects atomic counters and a bounded set of play delays, and renders both as text. Counters
 * are read one at a time without a lock, so a report taken while audio flows is no exact snapshot.
 * Delays have their own mutex.
 */
#include "platform/av/RoomStats.h"

#include <algorithm>

namespace av::detail {
namespace {

constexpr std::size_t kDelaysKept = 2000;

struct Named {
  const char* name;
  RoomStats::Counter RoomStats::*counter;
};

// Pairs each printed name with a pointer to its member, in output order; a new counter shows up in
// Render only once it has a row here.
constexpr Named kCounters[] = {
    {"audio_sent", &RoomStats::audio_sent},
    {"audio_not_permitted", &RoomStats::audio_not_permitted},
    {"audio_received", &RoomStats::audio_received},
    {"audio_bytes_received", &RoomStats::audio_bytes_received},
    {"audio_refused_sender", &RoomStats::audio_refused_sender},
    {"audio_refused_malformed", &RoomStats::audio_refused_malformed},
    {"audio_late", &RoomStats::audio_late},
    {"audio_duplicate", &RoomStats::audio_duplicate},
    {"audio_overflow", &RoomStats::audio_overflow},
    {"audio_decode_failed", &RoomStats::audio_decode_failed},
    {"audio_concealed", &RoomStats::audio_concealed},
    {"frame_bytes_received", &RoomStats::frame_bytes_received},
    {"frames_received", &RoomStats::frames_received},
    {"frames_refused", &RoomStats::frames_refused},
    {"control_bytes_received", &RoomStats::control_bytes_received},
};

}  // namespace

void RoomStats::AddPlayDelay(std::int64_t micros) {
  std::lock_guard lock(mutex_);
  if (delays_.size() < kDelaysKept) {
    delays_.push_back(micros);
  } else {
    // Once 2000 delays are held, next_delay_ marks the oldest: sample 2001 replaces index 0, and
    // after index 1999 it wraps to 0.
    delays_[next_delay_] = micros;
    next_delay_ = (next_delay_ + 1) % kDelaysKept;
  }
}

std::string RoomStats::Render() const {
  std::string text;
  for (const auto& c : kCounters) text += std::string(c.name) + "=" + std::to_string((this->*c.counter).load()) + "\n";
  std::vector<std::int64_t> delays;
  {
    std::lock_guard lock(mutex_);
    delays = delays_;
  }
  // Sorts the copy, since sorting delays_ itself would break the ring's age order.
  std::sort(delays.begin(), delays.end());
  const auto at = [&](double q) {
    // With 10 delays the median is index 5 and the 99th percentile index 9 (9.9 cut down); with
    // none, 0.
    return delays.empty() ? 0 : delays[std::min(delays.size() - 1, static_cast<std::size_t>(q * delays.size()))];
  };
  text += "play_delay_count=" + std::to_string(delays.size()) + "\n";
  text += "play_delay_median_us=" + std::to_string(at(0.5)) + "\n";
  text += "play_delay_p99_us=" + std::to_string(at(0.99)) + "\n";
  return text;
}

}  // namespace av::detail
