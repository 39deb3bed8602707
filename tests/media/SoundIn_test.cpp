/*
 * Records through CSoundIn from a null wave device, so no sound card is needed, and checks
 * starting, stopping, block delivery and the level measurement. Tests that record set
 * m_dataCallback and m_callbackArgument before Start, let blocks arrive in the background while
 * the test thread sleeps or polls, then stop and look at what the callback stored. The fixture
 * turns the null device on and off around each test and clears the options a test may have set. A
 * block is 2048 samples: 4096 bytes in the default format, 46.4 ms at 44100 Hz. g_micInputLevel is
 * global, so the level tests set it before they measure.
 */
#include "media/av/SoundIn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/wave/WaveDevices.h"

namespace {

using namespace std::chrono_literals;

struct Counter {
  // Atomic because blocks are counted in the background while the test thread reads the totals.
  std::atomic<int> blocks{0};
  std::atomic<int> bytes{0};
  static void Store(CBuffer* block, void* user) {
    auto* self = static_cast<Counter*>(user);
    self->blocks++;
    // Overwritten, not added up: it holds the length of the latest block.
    self->bytes = block->m_length;
  }
};

class SoundInTest : public ::testing::Test {
 protected:
  void SetUp() override { WaveDevices::UseNullDeviceOnly(true); }
  void TearDown() override {
    WaveDevices::UseNullDeviceOnly(false);
    WaveDevices::SetNullOptions({});
  }
};

TEST_F(SoundInTest, StartIsRefusedWithoutCallbackOrArgumentAndOpensNothing) {
  Counter counter;
  struct Case {
    bool callback;
    bool argument;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    CSoundIn in;
    bool deviceChosen = false;
    // The selector doubles as a probe: had Start got as far as choosing a device, deviceChosen
    // would be true.
    in.SetDeviceSelector([&] {
      deviceChosen = true;
      return -1;
    });
    if (c.callback) in.m_dataCallback = &Counter::Store;
    if (c.argument) in.m_callbackArgument = &counter;
    EXPECT_FALSE(in.Start());
    EXPECT_FALSE(deviceChosen);
    EXPECT_EQ(in.IsRecording(), 0);
  }
}

TEST_F(SoundInTest, RecordsBlocksAtTheRealPaceUntilStopped) {
  Counter counter;
  CSoundIn in;
  in.m_dataCallback = &Counter::Store;
  in.m_callbackArgument = &counter;
  ASSERT_TRUE(in.Start());  // no selector: WAVE_MAPPER
  EXPECT_FALSE(in.Start());  // a second start changes nothing
  EXPECT_EQ(in.IsRecording(), 1);
  std::this_thread::sleep_for(700ms);  // about 15 blocks of 46.4 ms
  in.Stop();
  EXPECT_EQ(in.IsRecording(), 0);
  const int blocks = counter.blocks.load();
  // The bounds are loose around 700 / 46.4 = 15 blocks, so a busy machine passes while a device
  // that runs unpaced, or hardly at all, does not.
  EXPECT_GE(blocks, 10);
  EXPECT_LE(blocks, 17);
  EXPECT_EQ(counter.bytes.load(), 4096);
  // Blocks handed back by the stop are freed, not delivered.
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(counter.blocks.load(), blocks);
  // Stop while stopped does nothing; the capture starts again.
  in.Stop();
  ASSERT_TRUE(in.Start());
  std::this_thread::sleep_for(200ms);
  EXPECT_GT(counter.blocks.load(), blocks);
}

TEST_F(SoundInTest, APartlyRecordedBlockHandsOverOnlyTheBytesRecorded) {
  NullWaveDevice::Options options;
  // The first block takes 2048 frames, which leaves at most 500 frames, or 1000 bytes, for the
  // second.
  options.failAfterFrames = 2048 + 500;  // the second block breaks off part-way
  WaveDevices::SetNullOptions(options);
  struct Lengths {
    std::mutex lock;
    std::vector<int> seen;
    static void Store(CBuffer* block, void* user) {
      auto* self = static_cast<Lengths*>(user);
      // The callback appends from the background, and a growing vector must not be read meanwhile,
      // so both sides take this lock.
      std::lock_guard<std::mutex> guard(self->lock);
      self->seen.push_back(block->m_length);
    }
  } lengths;
  CSoundIn in;
  in.m_dataCallback = &Lengths::Store;
  in.m_callbackArgument = &lengths;
  ASSERT_TRUE(in.Start());
  std::this_thread::sleep_for(300ms);
  in.Stop();
  std::lock_guard<std::mutex> guard(lengths.lock);
  ASSERT_GE(lengths.seen.size(), 2u);
  EXPECT_EQ(lengths.seen[0], 4096);
  // The device moves whole chunks: the block holds the chunks before the failure, not 4096 bytes.
  EXPECT_GT(lengths.seen[1], 0);
  EXPECT_LT(lengths.seen[1], 4096) << "the bytes recorded, not the whole buffer";
}

TEST_F(SoundInTest, AGivenFormatReplacesTheObjectsFormat) {
  Counter counter;
  CSoundIn in;
  in.m_dataCallback = &Counter::Store;
  in.m_callbackArgument = &counter;
  WAVEFORMATEX stereo = *in.GetFormat();
  stereo.nChannels = 2;
  stereo.nSamplesPerSec = 16000;
  // The struct is filled by hand, so the derived fields must be set to match: 2 channels x 2 bytes
  // = 4, and 16000 x 4 = 64000.
  stereo.nBlockAlign = 4;
  stereo.nAvgBytesPerSec = 64000;
  ASSERT_TRUE(in.Start(&stereo));
  // Polls for up to 2 seconds; one block at 16000 Hz takes 2048 / 16000 = 128 ms.
  for (int i = 0; i < 100 && counter.blocks.load() < 1; ++i) std::this_thread::sleep_for(20ms);
  in.Stop();
  EXPECT_EQ(in.GetFormat()->nChannels, 2);
  EXPECT_EQ(in.GetFormat()->nSamplesPerSec, 16000u);
  EXPECT_EQ(counter.bytes.load(), 2048 * 4);  // one block is still 2048 samples
}

TEST_F(SoundInTest, UnknownDeviceNumberFailsTheStart) {
  Counter counter;
  CSoundIn in;
  in.m_dataCallback = &Counter::Store;
  in.m_callbackArgument = &counter;
  in.SetDeviceSelector([] { return 3; });
  EXPECT_FALSE(in.Start());
  EXPECT_EQ(in.IsRecording(), 0);
  // The same object must start once the selector names a device that exists, so the failed start
  // may leave nothing behind that blocks it.
  in.SetDeviceSelector([] { return 0; });
  EXPECT_TRUE(in.Start());
}

TEST_F(SoundInTest, LevelOfAKnownTone) {
  // A period of 32 samples puts sample 1000 of every block on the crest of the wave.
  NullWaveDevice::Options tone;
  // 1000 = 31 x 32 + 8, and 8 is a quarter of the period, where a sine peaks. A block is exactly
  // 64 periods long, so each one begins at the same phase.
  tone.toneHz = 44100.0 / 32;
  tone.toneAmplitude = 16384;
  WaveDevices::SetNullOptions(tone);
  Counter counter;
  CSoundIn in;
  in.m_dataCallback = &Counter::Store;
  in.m_callbackArgument = &counter;
  g_micInputLevel = 0;
  ASSERT_TRUE(in.Start());
  // Every second block is measured, so waiting for three guarantees that at least one level was
  // stored.
  for (int i = 0; i < 100 && counter.blocks.load() < 3; ++i) std::this_thread::sleep_for(20ms);
  in.Stop();
  EXPECT_EQ(g_micInputLevel.load(), 55);  // 16384 x 110 / 32767
}

TEST_F(SoundInTest, LevelOfSample1000OnEverySecondBlock) {
  struct Case {
    std::int16_t sample1000;
    int level;
  };
  // The level is the magnitude x 110 / 32767 with the fraction dropped: 300 gives 1.007 and so 1,
  // 297 gives 0.997 and so 0. -32768 has a magnitude one above 32767 and still ends at 110.
  const Case cases[] = {{0, 0}, {300, 1}, {297, 0}, {16384, 55}, {-16384, 55}, {32767, 110}, {-32768, 110}};
  CSoundIn in;
  std::vector<std::int16_t> samples(2048, 0);
  samples[0] = 32767;  // measured too, but sample 1000 is the one that stays
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample1000);
    samples[1000] = c.sample1000;
    CBuffer block(samples.data(), 4096);
    // No level is negative, so a -1 that is still there afterwards shows that the block was
    // skipped.
    g_micInputLevel = -1;
    in.MeasureLevel(block);
    const int first = g_micInputLevel.load();
    g_micInputLevel = -1;
    in.MeasureLevel(block);
    const int second = g_micInputLevel.load();
    EXPECT_TRUE((first == -1) != (second == -1)) << "exactly one of two blocks is measured";
    EXPECT_EQ(first == -1 ? second : first, c.level);
  }
  // A short block is never read past its end.
  CBuffer tiny(samples.data(), 2);
  // Two bytes are a single sample, the 32767 set above, which gives the full 110. Measuring twice
  // makes sure that one of the calls is the one that counts.
  g_micInputLevel = -1;
  in.MeasureLevel(tiny);
  in.MeasureLevel(tiny);
  EXPECT_EQ(g_micInputLevel.load(), 110);  // sample 0 only
}

TEST_F(SoundInTest, DestructionJoinsAndPostsNothingToTheCallingThread) {
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // this thread gets a queue, like the main thread
  Counter counter;
  {
    CSoundIn in;
    in.m_dataCallback = &Counter::Store;
    in.m_callbackArgument = &counter;
    ASSERT_TRUE(in.Start());
    std::this_thread::sleep_for(100ms);
  }
  // There was no Stop: leaving the scope destroyed a running capture, and the count must stand
  // still from here on. A later callback would write to a counter the capture no longer has a
  // claim on.
  const int blocks = counter.blocks.load();
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(counter.blocks.load(), blocks);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

}  // namespace
