/*
 * Wraps one Opus encoder whose state carries over from block to block, so an instance must serve a
 * single stream, with its blocks in order.
 */
#include "platform/av/AudioEncoder.h"

#include <opus/opus.h>

namespace av::detail {
namespace {
// In bits per second: 40000 / 8 / 50 blocks is about 100 bytes per block.
constexpr int kBitrate = 40000;  // voice and background music, one channel
}

AudioEncoder::AudioEncoder() {
  int error = 0;
  encoder_ = opus_encoder_create(kAudioRate, 1, OPUS_APPLICATION_AUDIO, &error);
  if (error != OPUS_OK) {
    encoder_ = nullptr;
    return;
  }
  opus_encoder_ctl(encoder_, OPUS_SET_BITRATE(kBitrate));
}

AudioEncoder::~AudioEncoder() {
  if (encoder_) opus_encoder_destroy(encoder_);
}

bool AudioEncoder::Encode(const AudioBlock& block, std::vector<std::uint8_t>* packet) {
  if (!encoder_) return false;
  // Gives the encoder room for the largest packet; the vector is cut to the written size on
  // success, so ignore it after a failure.
  packet->resize(kMaxAudioPacketBytes);
  const opus_int32 n = opus_encode(encoder_, block.data(), kAudioBlockSamples, packet->data(), kMaxAudioPacketBytes);
  if (n < 0) return false;
  packet->resize(static_cast<std::size_t>(n));
  return true;
}

}  // namespace av::detail
