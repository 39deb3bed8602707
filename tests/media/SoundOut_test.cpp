/*
 * Plays through CSoundOut into a null wave device and watches both ends. Source::Fill supplies a
 * block whenever playback asks for one, Speaker collects the samples that reach the device, and
 * the fixture connects both before each test. Playback runs in the background, so the tests sleep
 * or poll before they compare. The answer of Fill steers it: 1 with data plays the block, 0 plays
 * silence, and 1 with a length of 0 ends the playback.
 */
#include "media/av/SoundOut.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/wave/WaveDevices.h"

namespace {

using namespace std::chrono_literals;

// What reached the null "speaker", as 16-bit samples.
struct Speaker {
  std::mutex lock;
  std::vector<std::int16_t> samples;
  void Attach() {
    NullWaveDevice::Options options;
    // The sink keeps a pointer to this Speaker, so the options must be replaced before the Speaker
    // goes away; the fixture's TearDown does that.
    options.playbackSink = [this](const BYTE* data, std::size_t bytes) {
      std::lock_guard<std::mutex> guard(lock);
      const std::size_t at = samples.size();
      // Room for whole samples: the halving drops an odd last byte, and the copy below rounds down
      // the same way.
      samples.resize(at + bytes / 2);
      std::memcpy(samples.data() + at, data, bytes / 2 * 2);
    };
    WaveDevices::SetNullOptions(options);
  }
  std::vector<std::int16_t> Take() {
    std::lock_guard<std::mutex> guard(lock);
    return samples;
  }
};

// Answers with a fixed pattern, nothing, or an empty block, as the test asks.
struct Source {
  enum Mode { Pattern, Nothing, Empty };
  // Atomic because a test switches the mode while playback is calling Fill.
  std::atomic<Mode> mode{Pattern};
  std::atomic<int> calls{0};
  static int Fill(CBuffer* block, void* user) {
    auto* self = static_cast<Source*>(user);
    self->calls++;
    switch (self->mode.load()) {
      case Nothing:
        return 0;
      case Empty:
        block->m_length = 0;
        return 1;
      case Pattern:
        break;
    }
    const std::int16_t pattern[] = {1000, -1000, -32768, 32767};
    // Copied byte by byte, as m_data need not be aligned for 16-bit access. 2048 is a multiple of
    // 4, so each block starts at the head of the pattern.
    for (int i = 0; i < block->m_length / 2; ++i) std::memcpy(block->m_data + 2 * i, &pattern[i % 4], 2);
    return 1;
  }
};

class SoundOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WaveDevices::UseNullDeviceOnly(true);
    speaker.Attach();
    out.m_dataCallback = &Source::Fill;
    out.m_callbackArgument = &source;
  }
  void TearDown() override {
    // Stops first, so that no block is in flight when the device options and the sink are taken
    // away.
    out.stop();
    WaveDevices::UseNullDeviceOnly(false);
    WaveDevices::SetNullOptions({});
  }

  Speaker speaker;
  Source source;
  // Declared last and so destroyed first, while the source and speaker it works with still exist.
  CSoundOut out;
};

TEST_F(SoundOutTest, PlaysInvertedSamplesAtTheRealPace) {
  ASSERT_TRUE(out.start());
  EXPECT_FALSE(out.start());
  std::this_thread::sleep_for(700ms);
  out.stop();
  const auto played = speaker.Take();
  // About 15 blocks of 2048 samples in 700 ms.
  EXPECT_GE(played.size(), 10u * 2048);
  EXPECT_LE(played.size(), 17u * 2048);
  ASSERT_GE(played.size(), 4u);
  // The pattern 1000, -1000, -32768, 32767 arrives with its signs turned. Negating -32768 would
  // need 32768, which 16 bits cannot hold, so that sample stays as it is.
  EXPECT_EQ(played[0], -1000);
  EXPECT_EQ(played[1], 1000);
  EXPECT_EQ(played[2], -32768);  // has no positive twin
  EXPECT_EQ(played[3], -32767);
  EXPECT_EQ(out.IsPlaying(), 0);
}

TEST_F(SoundOutTest, AStoppedPlaybackForgetsItsClosedDevice) {
  ASSERT_TRUE(out.start());
  EXPECT_NE(out.Device(), nullptr);
  out.stop();
  EXPECT_EQ(out.Device(), nullptr) << "a closed handle must not be closed again or taken for a new one";
  std::this_thread::sleep_for(100ms);  // blocks of the closed device come back and are only freed
  ASSERT_TRUE(out.start());
  EXPECT_NE(out.Device(), nullptr);
}

TEST_F(SoundOutTest, StartIsRefusedWithoutCallbackOrArgument) {
  CSoundOut bare;
  EXPECT_FALSE(bare.start());
  bare.m_dataCallback = &Source::Fill;
  EXPECT_FALSE(bare.start());
  bare.m_callbackArgument = &source;
  // Callback and argument are both set by now, so this last refusal comes from the unknown device
  // number.
  bare.SetDeviceSelector([] { return 4; });
  EXPECT_FALSE(bare.start());
  EXPECT_EQ(bare.IsPlaying(), 0);
}

TEST_F(SoundOutTest, NothingToPlayKeepsSilenceGoing) {
  source.mode = Source::Nothing;
  ASSERT_TRUE(out.start());
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(out.IsPlaying(), 1);
  const int calls = source.calls.load();
  // 400 ms hold about 8 blocks, which with the 3 priming ones makes about 11 calls; 6 leaves room
  // for a slow machine.
  EXPECT_GE(calls, 6);  // 3 priming + a block every 46 ms
  for (std::int16_t s : speaker.Take()) ASSERT_EQ(s, 0) << "unfilled memory reached the speaker";
  // The source catches up and is heard.
  source.mode = Source::Pattern;
  std::this_thread::sleep_for(300ms);
  const auto played = speaker.Take();
  ASSERT_FALSE(played.empty());
  // The pattern contains no zero, so a last sample other than 0 proves that the source is heard
  // again.
  EXPECT_NE(played.back(), 0);
}

TEST_F(SoundOutTest, EmptyBlockStopsPlayback) {
  ASSERT_TRUE(out.start());
  source.mode = Source::Empty;
  for (int i = 0; i < 50 && out.IsPlaying(); ++i) std::this_thread::sleep_for(20ms);
  EXPECT_EQ(out.IsPlaying(), 0);
  source.mode = Source::Pattern;
  EXPECT_TRUE(out.start());  // and it starts again
}

// Joins the text of all regular files below the log folder. Without the variable, or when the
// folder cannot be opened, the result is empty and the search in it fails. "log" is appended
// directly, so the variable's value has to end in a slash.
std::string ReadLogs() {
  const char* folder = std::getenv("VEKO_PROGRAM_FOLDER");
  std::string all;
  std::error_code ec;
  if (!folder) return all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(folder) + "log", ec)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::ostringstream text;
    text << in.rdbuf();
    all += text.str();
  }
  return all;
}

TEST_F(SoundOutTest, FailingDeviceIsLoggedAndStopped) {
  NullWaveDevice::Options failing;
  // Five blocks, about 232 ms: enough for the start to succeed, so the failure comes in the middle
  // of playback. These options replace the fixture's, so the speaker collects nothing here.
  failing.failAfterFrames = 5 * 2048;
  WaveDevices::SetNullOptions(failing);
  ASSERT_TRUE(out.start());
  for (int i = 0; i < 100 && out.IsPlaying(); ++i) std::this_thread::sleep_for(20ms);
  EXPECT_EQ(out.IsPlaying(), 0);
  EXPECT_NE(ReadLogs().find("CSoundOut: waveOutWrite failed"), std::string::npos);
}

TEST_F(SoundOutTest, DestructionJoinsAndPostsNothingToTheCallingThread) {
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  {
    CSoundOut running;
    running.m_dataCallback = &Source::Fill;
    running.m_callbackArgument = &source;
    ASSERT_TRUE(running.start());
    std::this_thread::sleep_for(100ms);
  }
  // Read after the destructor has returned; a further call to Fill would raise it during the next
  // 100 ms.
  const int calls = source.calls.load();
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(source.calls.load(), calls);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

}  // namespace
