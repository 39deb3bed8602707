#include "platform/av/AudioDecoder.h"

#include <opus/opus.h>

namespace av::detail {

AudioDecoder::AudioDecoder() {
  int error = 0;
  decoder_ = opus_decoder_create(kAudioRate, 1, &error);
  if (error != OPUS_OK) decoder_ = nullptr;
}

AudioDecoder::~AudioDecoder() {
  if (decoder_) opus_decoder_destroy(decoder_);
}

bool AudioDecoder::Decode(const std::uint8_t* packet, std::size_t size, AudioBlock* block) {
  if (!decoder_ || !packet || size == 0 || size > kMaxAudioPacketBytes) return false;
  // A packet of another duration would decode to more (or fewer) samples than one block.
  if (opus_packet_get_nb_samples(packet, static_cast<opus_int32>(size), kAudioRate) != kAudioBlockSamples) return false;
  AudioBlock out;
  const int n = opus_decode(decoder_, packet, static_cast<opus_int32>(size), out.data(), kAudioBlockSamples, 0);
  if (n != kAudioBlockSamples) return false;
  *block = out;
  return true;
}

void AudioDecoder::Conceal(AudioBlock* block) {
  // A decoder that cannot conceal leaves silence.
  if (!decoder_ || opus_decode(decoder_, nullptr, 0, block->data(), kAudioBlockSamples, 0) != kAudioBlockSamples)
    block->fill(0);
}

void AudioDecoder::Reset() {
  if (decoder_) opus_decoder_ctl(decoder_, OPUS_RESET_STATE);
}

}  // namespace av::detail
