// Counters of what a context's room carried and refused, shown by AVRoomMulti::GetQualityTips as
// "name=value" lines. Any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace av::detail {

struct RoomStats {
  using Counter = std::atomic<std::uint64_t>;
  Counter audio_sent{0};            // packets sent
  Counter audio_not_permitted{0};   // blocks not sent: no audio-send authority
  Counter audio_received{0};        // packets that reached a jitter buffer
  Counter audio_bytes_received{0};  // every audio payload byte off the transport
  Counter audio_refused_sender{0};  // unknown member, or one without the authority
  Counter audio_refused_malformed{0};
  Counter audio_late{0};
  Counter audio_duplicate{0};
  Counter audio_overflow{0};  // oldest dropped from a full jitter buffer
  Counter audio_decode_failed{0};
  Counter audio_concealed{0};
  Counter frame_bytes_received{0};  // every frame payload byte off the transport
  Counter frames_received{0};       // decoded and handed on
  Counter frames_refused{0};        // size, rate or picture not as announced
  Counter control_bytes_received{0};

  // Capture of a sound at its sender to its write to this member's speaker.
  void AddPlayDelay(std::int64_t micros);
  std::string Render() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::int64_t> delays_;  // the newest ones, a ring
  std::size_t next_delay_ = 0;
};

}  // namespace av::detail
