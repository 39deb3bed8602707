// One sender's sound at a receiver: packets held by sequence number until their turn, 60 ms
// buffered before a talk spurt plays, 200 ms at most. A packet whose turn has passed is late; a
// missing one is concealed by the decoder; a stream that keeps missing ends until sound comes
// again.
//
// Not thread-safe: its owner (AudioReceiver) holds the lock.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/av/AudioBlock.h"
#include "platform/av/AudioDecoder.h"

namespace av::detail {

class JitterBuffer {
 public:
  static constexpr int kTargetBlocks = 3;  // 60 ms
  static constexpr int kMaxBlocks = 10;    // 200 ms

  enum class Added { Stored, Late, Duplicate, StoredDroppingOldest };
  Added Add(std::uint32_t seq, std::uint64_t captured_us, const std::uint8_t* data, std::size_t size);

  struct Played {
    bool concealed = false;
    bool decode_failed = false;
    std::uint64_t captured_us = 0;  // 0 when concealed
  };
  // The next 20 ms of the stream; false while it is silent (buffering, or ended).
  bool Next(AudioBlock* block, Played* played);

  bool Playing() const { return playing_; }

 private:
  struct Packet {
    std::uint64_t captured_us;
    std::vector<std::uint8_t> opus;
  };
  void Restart();
  // Blocks from the playout point (or the oldest packet) to the newest packet.
  std::int64_t Span() const;

  std::map<std::uint32_t, Packet> packets_;
  AudioDecoder decoder_;
  bool playing_ = false;
  std::uint32_t next_seq_ = 0;
  int missing_run_ = 0;
  int above_target_run_ = 0;
};

}  // namespace av::detail
