// The unit of room sound: 20 ms of 16-bit mono samples at 48 kHz, the size of one Opus frame.
#pragma once

#include <array>
#include <cstdint>

#include "platform/av/WallClock.h"
#include "platform/wave/mmsystem.h"

namespace av::detail {

constexpr int kAudioRate = 48000;
constexpr int kAudioBlockSamples = 960;
constexpr int kAudioBlockMs = 20;
// The largest Opus packet of one block; a received packet above it is not ours.
constexpr int kMaxAudioPacketBytes = 1275;

using AudioBlock = std::array<std::int16_t, kAudioBlockSamples>;

// Sums blocks scaled by a volume (0..100) and clips the result to 16 bits.
class AudioMix {
 public:
  void Add(const AudioBlock& block, int volume);
  AudioBlock Result() const;

 private:
  std::array<std::int32_t, kAudioBlockSamples> sum_{};
};

// Peak of a block as 0..100.
int PeakLevel(const AudioBlock& block);
WAVEFORMATEX AudioWaveFormat();

}  // namespace av::detail
