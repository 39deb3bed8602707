#include "platform/av/JitterBuffer.h"

#include <algorithm>

namespace av::detail {
namespace {
// A sender this far off the playout point started a new stream (it rejoined, or a long outage).
constexpr std::int64_t kNewStreamDistance = 50;
// Concealed blocks in a row with nothing buffered that end a talk spurt.
constexpr int kEndAfterMissing = 3;
// Pulls in a row above the target (1 s) after which one block is skipped to bring the delay down.
constexpr int kShrinkAfterPulls = 50;
}  // namespace

std::int64_t JitterBuffer::Span() const {
  if (packets_.empty()) return 0;
  const std::int64_t newest = packets_.rbegin()->first;
  const std::int64_t start = playing_ ? next_seq_ : packets_.begin()->first;
  return newest - start + 1;
}

void JitterBuffer::Restart() {
  packets_.clear();
  playing_ = false;
  missing_run_ = 0;
  above_target_run_ = 0;
}

JitterBuffer::Added JitterBuffer::Add(std::uint32_t seq, std::uint64_t captured_us, const std::uint8_t* data,
                                      std::size_t size) {
  if (playing_) {
    const std::int64_t distance = static_cast<std::int64_t>(seq) - next_seq_;
    if (distance < -kNewStreamDistance || distance > kNewStreamDistance) Restart();
    else if (distance < 0) return Added::Late;
  } else if (!packets_.empty()) {
    const std::int64_t distance = static_cast<std::int64_t>(seq) - packets_.rbegin()->first;
    if (distance < -kNewStreamDistance || distance > kNewStreamDistance) Restart();
  }
  if (packets_.count(seq)) return Added::Duplicate;
  packets_.emplace(seq, Packet{captured_us, std::vector<std::uint8_t>(data, data + size)});
  bool dropped = false;
  while (Span() > kMaxBlocks) {
    const std::uint32_t keep_from = packets_.rbegin()->first - (kMaxBlocks - 1);
    if (playing_) next_seq_ = std::max(next_seq_, keep_from);
    packets_.erase(packets_.begin(), packets_.lower_bound(keep_from));
    dropped = true;
  }
  return dropped ? Added::StoredDroppingOldest : Added::Stored;
}

bool JitterBuffer::Next(AudioBlock* block, Played* played) {
  *played = Played{};
  if (!playing_) {
    if (Span() < kTargetBlocks) return false;
    playing_ = true;
    next_seq_ = packets_.begin()->first;
    missing_run_ = 0;
    above_target_run_ = 0;
    decoder_.Reset();
  }
  const auto it = packets_.find(next_seq_);
  if (it != packets_.end()) {
    if (!decoder_.Decode(it->second.opus.data(), it->second.opus.size(), block)) {
      played->decode_failed = true;
      played->concealed = true;
      decoder_.Conceal(block);
    } else {
      played->captured_us = it->second.captured_us;
    }
    packets_.erase(it);
    missing_run_ = 0;
  } else {
    if (packets_.empty() && missing_run_ >= kEndAfterMissing) {
      playing_ = false;
      return false;
    }
    decoder_.Conceal(block);
    played->concealed = true;
    ++missing_run_;
  }
  ++next_seq_;
  // Sound that keeps arriving early (a burst after a stall) would otherwise keep its delay.
  if (Span() > kTargetBlocks + 1) {
    if (++above_target_run_ >= kShrinkAfterPulls) {
      packets_.erase(next_seq_);
      ++next_seq_;
      above_target_run_ = 0;
    }
  } else {
    above_target_run_ = 0;
  }
  return true;
}

}  // namespace av::detail
