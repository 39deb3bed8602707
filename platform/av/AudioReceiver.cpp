/*
 * A packet passes a size check and then the sender's permission before it reaches that sender's
 * jitter buffer, from which Mix takes one block per call. Permission and listening are separate
 * states: a buffer is created by the first well-sized packet that finds both in place, and losing
 * either one discards it. The lock covers these states and the buffers, while counters and logs
 * are updated outside it.
 */
#include "platform/av/AudioReceiver.h"

#include <algorithm>
#include <optional>

namespace av::detail {

void AudioReceiver::SetPermitted(const std::string& sender, bool on) {
  std::lock_guard lock(mutex_);
  if (on) {
    permitted_.insert(sender);
  } else {
    permitted_.erase(sender);
    streams_.erase(sender);
  }
}

// Takes no lock itself, since SetPermitted locks the mutex and it is not recursive.
void AudioReceiver::Forget(const std::string& sender) { SetPermitted(sender, false); }

void AudioReceiver::Clear() {
  // The listening flag stays as it is, so a playing speaker goes on with whoever is permitted
  // next.
  std::lock_guard lock(mutex_);
  permitted_.clear();
  streams_.clear();
}

void AudioReceiver::SetListening(bool on) {
  std::lock_guard lock(mutex_);
  listening_ = on;
  if (!on) streams_.clear();
}

void AudioReceiver::OnPacket(const std::string& sender, std::uint32_t seq, std::uint64_t captured_us,
                             const std::uint8_t* data, std::size_t size) {
  // Comes before the checks, so the bytes of refused packets count too.
  stats_->audio_bytes_received += size;
  if (!data || size == 0 || size > static_cast<std::size_t>(kMaxAudioPacketBytes)) {
    ++stats_->audio_refused_malformed;
    malformed_log_.Count(sender + ", " + std::to_string(size) + " bytes");
    return;
  }
  std::optional<JitterBuffer::Added> added;
  bool refused = false;
  {
    std::lock_guard lock(mutex_);
    if (!permitted_.count(sender)) {
      refused = true;
    } else if (listening_) {
      auto& stream = streams_[sender];
      if (!stream) stream = std::make_unique<JitterBuffer>();
      added = stream->Add(seq, captured_us, data, size);
    }
  }
  if (refused) {
    ++stats_->audio_refused_sender;
    refused_sender_log_.Count(sender);
    return;
  }
  // The sender is permitted but no speaker is playing, so the packet is not counted as a drop.
  if (!added) return;
  switch (*added) {
    case JitterBuffer::Added::Stored: ++stats_->audio_received; break;
    case JitterBuffer::Added::StoredDroppingOldest:
      ++stats_->audio_received;
      ++stats_->audio_overflow;
      overflow_log_.Count(sender);
      break;
    case JitterBuffer::Added::Late:
      ++stats_->audio_late;
      late_log_.Count(sender + " #" + std::to_string(seq));
      break;
    case JitterBuffer::Added::Duplicate:
      ++stats_->audio_duplicate;
      late_log_.Count(sender + " #" + std::to_string(seq));
      break;
  }
}

bool AudioReceiver::Mix(AudioBlock* out, std::uint64_t* newest_captured_us) {
  AudioMix mix;
  bool any = false;
  int concealed = 0, failed = 0;
  *newest_captured_us = 0;
  {
    std::lock_guard lock(mutex_);
    for (auto& [sender, stream] : streams_) {
      AudioBlock block;
      JitterBuffer::Played played;
      if (!stream->Next(&block, &played)) continue;
      // Streams are summed at full volume; AudioPlayback applies the speaker's volume to the sum.
      mix.Add(block, 100);
      any = true;
      concealed += played.concealed;
      failed += played.decode_failed;
      *newest_captured_us = std::max(*newest_captured_us, played.captured_us);
    }
  }
  stats_->audio_concealed += concealed;
  if (failed) {
    stats_->audio_decode_failed += failed;
    decode_log_.Count();
  }
  // With no stream playing, the caller's block stays untouched and AudioPlayback fills in silence.
  if (any) *out = mix.Result();
  return any;
}

}  // namespace av::detail
