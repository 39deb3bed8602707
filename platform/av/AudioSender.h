// The sound a member sends: its microphone and its accompaniment, each scaled by its volume,
// mixed into one 20 ms block, Opus-encoded and numbered. The microphone's blocks set the pace
// while it runs (the accompaniment's wait in a short queue), the accompaniment's otherwise.
// Nothing is encoded or sent while the member lacks the audio-send authority.
//
// Threads: the two capture threads call in; the sink runs on them.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/av/AudioBlock.h"
#include "platform/av/AudioEncoder.h"
#include "platform/av/BurstLog.h"
#include "platform/av/RoomStats.h"

namespace av::detail {

struct AudioPacket {
  std::uint32_t seq = 0;
  std::uint64_t captured_us = 0;
  std::vector<std::uint8_t> opus;
};

class AudioSender {
 public:
  using Sink = std::function<void(const AudioPacket& packet)>;
  // `permitted` says whether the member holds the audio-send authority in a room now.
  AudioSender(Sink sink, std::function<bool()> permitted, RoomStats* stats);

  enum class Source { Mic, Accompany };
  // A source starts or stops feeding; `owner` tells two microphones apart (only the newest one
  // counts).
  void Attach(Source source, const void* owner);
  void Detach(Source source, const void* owner);
  void OnBlock(Source source, const void* owner, const AudioBlock& block, std::uint64_t captured_us, int volume);

  // Level 0..100 of the last block sent; 0 while nothing is sent.
  int Level() const { return level_; }

 private:
  void Send(const AudioBlock& block, std::uint64_t captured_us);

  const Sink sink_;
  const std::function<bool()> permitted_;
  RoomStats* const stats_;
  BurstLog not_permitted_log_{"sound not sent: no audio-send authority"};
  BurstLog encode_log_{"sound not sent: the encoder refused a block"};

  std::mutex mutex_;
  const void* mic_ = nullptr;
  const void* accompany_ = nullptr;
  std::deque<AudioBlock> accompany_queue_;  // scaled, waiting for a microphone block
  AudioEncoder encoder_;
  std::uint32_t next_seq_ = 0;
  std::atomic<int> level_{0};
};

}  // namespace av::detail
