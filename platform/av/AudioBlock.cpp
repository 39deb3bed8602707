/*
 * Scaling and summing stay in 32 bits and clipping waits for Result, so loud samples that cancel
 * each other out survive the mix.
 */
#include "platform/av/AudioBlock.h"

#include <algorithm>
#include <cstdlib>

namespace av::detail {

void AudioMix::Add(const AudioBlock& block, int volume) {
  volume = std::clamp(volume, 0, 100);
  // At volume 50 a sample of 20000 adds 10000; the division truncates toward zero.
  for (int i = 0; i < kAudioBlockSamples; ++i) sum_[i] += block[i] * volume / 100;
}

AudioBlock AudioMix::Result() const {
  AudioBlock out;
  for (int i = 0; i < kAudioBlockSamples; ++i) out[i] = static_cast<std::int16_t>(std::clamp(sum_[i], -32768, 32767));
  return out;
}

int PeakLevel(const AudioBlock& block) {
  int peak = 0;
  for (const std::int16_t s : block) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return std::min(100, peak * 100 / 32767);
}

WAVEFORMATEX AudioWaveFormat() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = kAudioRate;
  format.wBitsPerSample = 16;
  // One channel of two bytes per sample, hence 96000 bytes a second below.
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = kAudioRate * 2;
  return format;
}

}  // namespace av::detail
