/*
 * Applies the setters to a fresh CSoundBase case by case and checks that the PCM format fields
 * derived from them, and the size of one 2048-sample block, follow each change.
 */
#include "media/av/SoundBase.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundBase, SettersKeepBlockAlignAndByteRateInStep) {
  struct Case {
    const char* name;
    void (*apply)(CSoundBase&);
    int blockAlign;
    int bytesPerSecond;
    int blockBytes;
  } cases[] = {
      {"defaults", [](CSoundBase&) {}, 2, 88200, 4096},
      {"stereo", [](CSoundBase& s) { s.SetChannels(2); }, 4, 176400, 8192},
      {"8-bit", [](CSoundBase& s) { s.SetBitsPerSample(8); }, 1, 44100, 2048},
      {"16 kHz", [](CSoundBase& s) { s.SetSamplesPerSec(16000); }, 2, 32000, 4096},
      {"8-bit stereo at 22050 Hz",
       [](CSoundBase& s) {
         // Three changes in a row must end in figures that fit all of them: 2 channels x 1 byte =
         // 2 bytes a frame, 22050 x 2 = 44100 bytes a second, 2048 x 2 = 4096 bytes a block.
         s.SetSamplesPerSec(22050);
         s.SetChannels(2);
         s.SetBitsPerSample(8);
       },
       2, 44100, 4096},
  };
  for (const auto& c : cases) {
    CSoundBase sound;
    c.apply(sound);
    const WAVEFORMATEX* f = sound.GetFormat();
    EXPECT_EQ(f->wFormatTag, WAVE_FORMAT_PCM) << c.name;
    EXPECT_EQ(f->cbSize, 0) << c.name;
    EXPECT_EQ(f->nBlockAlign, c.blockAlign) << c.name;
    EXPECT_EQ(f->nAvgBytesPerSec, static_cast<DWORD>(c.bytesPerSecond)) << c.name;
    EXPECT_EQ(sound.BlockBytes(), c.blockBytes) << c.name;
  }
}

}  // namespace
