/*
 * The microphone sets the pace when both sources are attached: accompaniment blocks wait in a
 * queue, and each microphone block takes one along. With one source attached, its blocks go
 * straight to Send. One mutex covers owners, queue, encoder and numbering; it is held while the
 * permission check and the sink run, so neither may call back into this object.
 */
#include "platform/av/AudioSender.h"

namespace av::detail {
namespace {
// 200 ms: an accompaniment running ahead of the microphone loses its oldest blocks.
constexpr std::size_t kAccompanyQueueBlocks = 10;
}  // namespace

AudioSender::AudioSender(Sink sink, std::function<bool()> permitted, RoomStats* stats)
    : sink_(std::move(sink)), permitted_(std::move(permitted)), stats_(stats) {}

void AudioSender::Attach(Source source, const void* owner) {
  std::lock_guard lock(mutex_);
  (source == Source::Mic ? mic_ : accompany_) = owner;
  accompany_queue_.clear();
}

void AudioSender::Detach(Source source, const void* owner) {
  std::lock_guard lock(mutex_);
  const void*& current = source == Source::Mic ? mic_ : accompany_;
  // A source that was already replaced must not detach its successor.
  if (current != owner) return;
  current = nullptr;
  accompany_queue_.clear();
  if (!mic_ && !accompany_) level_ = 0;
}

void AudioSender::OnBlock(Source source, const void* owner, const AudioBlock& block, std::uint64_t captured_us,
                          int volume) {
  std::lock_guard lock(mutex_);
  if (source == Source::Mic) {
    if (owner != mic_) return;
    AudioMix mix;
    mix.Add(block, volume);
    if (accompany_ && !accompany_queue_.empty()) {
      // The accompaniment's volume was applied before queueing, so the block is added at 100.
      mix.Add(accompany_queue_.front(), 100);
      accompany_queue_.pop_front();
    }
    Send(mix.Result(), captured_us);
    return;
  }
  if (owner != accompany_) return;
  AudioMix mix;
  mix.Add(block, volume);
  if (mic_) {
    accompany_queue_.push_back(mix.Result());
    if (accompany_queue_.size() > kAccompanyQueueBlocks) accompany_queue_.pop_front();
    return;
  }
  Send(mix.Result(), captured_us);
}

// Under mutex_: one encoder, numbers in order.
void AudioSender::Send(const AudioBlock& block, std::uint64_t captured_us) {
  // Asked for each block, so losing the authority stops the sound with the next one.
  if (!permitted_()) {
    level_ = 0;
    ++stats_->audio_not_permitted;
    not_permitted_log_.Count();
    return;
  }
  AudioPacket packet;
  if (!encoder_.Encode(block, &packet.opus)) {
    encode_log_.Count();
    return;
  }
  level_ = PeakLevel(block);
  // The number advances after a successful encode, so refused blocks leave no gap in the sequence.
  packet.seq = next_seq_++;
  packet.captured_us = captured_us;
  ++stats_->audio_sent;
  sink_(packet);
}

}  // namespace av::detail
