#include "platform/wave/AlsaWaveDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

WAVEFORMATEX Format(WORD channels, WORD bits) {
  WAVEFORMATEX f{};
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = channels;
  f.nSamplesPerSec = 44100;
  f.wBitsPerSample = bits;
  f.nBlockAlign = static_cast<WORD>(channels * bits / 8);
  f.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
  return f;
}

// ALSA's "null" PCM needs no sound card, so the ALSA path runs on any machine.
TEST(AlsaWaveDevice, MovesFramesThroughAnAlsaPcm) {
  for (WaveDirection direction : {WaveDirection::Capture, WaveDirection::Playback}) {
    for (const WAVEFORMATEX& format : {Format(1, 16), Format(2, 8)}) {
      auto device = AlsaWaveDevice::Open("null", direction, format);
      ASSERT_NE(device, nullptr);
      std::vector<char> data(441 * format.nBlockAlign);
      EXPECT_EQ(device->Transfer(data.data(), 441), 441);
      device->Drop();
      EXPECT_EQ(device->Transfer(data.data(), 441), 441);
    }
  }
}

TEST(AlsaWaveDevice, UnknownPcmDoesNotOpen) {
  EXPECT_EQ(AlsaWaveDevice::Open("no-such-pcm-here", WaveDirection::Playback, Format(1, 16)), nullptr);
}

}  // namespace
