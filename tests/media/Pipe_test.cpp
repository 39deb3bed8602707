#include "media/av/Pipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/wave/WaveDevices.h"

namespace {

using namespace std::chrono_literals;

class PipeTest : public ::testing::Test {
 protected:
  void SetUp() override { WaveDevices::UseNullDeviceOnly(true); }
  void TearDown() override {
    WaveDevices::UseNullDeviceOnly(false);
    WaveDevices::SetNullOptions({});
  }

  // A pipe with a fresh ring whose devices do not run, so the test drives both callbacks itself.
  static void StartRingOnly(CPipe& pipe) {
    pipe.GetSoundIn().SetDeviceSelector([] { return 9; });
    pipe.StartRecording();
    ASSERT_EQ(pipe.GetSoundIn().IsRecording(), 0);
  }

  static void Store(CPipe& pipe, char value, int length = 4096) {
    std::vector<char> bytes(static_cast<std::size_t>(length), value);
    CBuffer block(bytes.data(), length);
    CPipe::StoreCapturedBlock(&block, &pipe);
  }

  // The first byte of the next playback block, or 0 when the pipe answered 0.
  static char Fill(CPipe& pipe, int* length = nullptr) {
    std::vector<char> bytes(4096, 0);
    CBuffer block(bytes.data(), 4096);
    if (!CPipe::FillPlaybackBuffer(&block, &pipe)) return 0;
    if (length) *length = block.m_length;
    return bytes[0];
  }
};

TEST_F(PipeTest, EmptyRingAnswersNothingUntilABlockIsCaptured) {
  CPipe pipe;
  EXPECT_EQ(Fill(pipe), 0);  // no ring yet
  StartRingOnly(pipe);
  EXPECT_EQ(Fill(pipe), 0);
  Store(pipe, 7);
  int length = 0;
  EXPECT_EQ(Fill(pipe, &length), 7);
  EXPECT_EQ(length, 4096);
  EXPECT_EQ(Fill(pipe), 0);  // slot 1 not filled yet
}

TEST_F(PipeTest, LongBlockFillsOneSlotOnly) {
  CPipe pipe;
  StartRingOnly(pipe);
  Store(pipe, 5, 3 * 4096);
  Store(pipe, 6, 100);
  int length = 0;
  EXPECT_EQ(Fill(pipe, &length), 5);
  EXPECT_EQ(length, 4096);
  EXPECT_EQ(Fill(pipe, &length), 6);
  EXPECT_EQ(length, 100);
}

TEST_F(PipeTest, PlaybackRepeatsTheLastTenBlocksAfterCaptureStops) {
  CPipe pipe;
  StartRingOnly(pipe);
  for (char v = 1; v <= 12; ++v) Store(pipe, v);  // 11 and 12 overwrite slots 0 and 1
  const char expected[] = {11, 12, 3, 4, 5, 6, 7, 8, 9, 10};
  for (int round = 0; round < 2; ++round)
    for (char v : expected) EXPECT_EQ(Fill(pipe), v);
  // A new start makes a fresh, empty ring.
  StartRingOnly(pipe);
  EXPECT_EQ(Fill(pipe), 0);
}

// The null microphone plays a tone; the null speaker shows what came out of the loopback.
class LoopbackTest : public PipeTest {
 protected:
  void SetUp() override {
    PipeTest::SetUp();
    NullWaveDevice::Options& options = m_options;
    options.toneHz = 441;  // 100 samples per period
    options.toneAmplitude = 10000;
    options.playbackSink = [this](const BYTE* data, std::size_t bytes) {
      std::lock_guard<std::mutex> guard(m_lock);
      const std::size_t at = m_played.size();
      m_played.resize(at + bytes / 2);
      std::memcpy(m_played.data() + at, data, bytes / 2 * 2);
    };
    WaveDevices::SetNullOptions(options);
  }

  std::vector<std::int16_t> Played() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_played;
  }
  void ForgetPlayed() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_played.clear();
  }
  static int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
  }

  NullWaveDevice::Options m_options;
  std::mutex m_lock;
  std::vector<std::int16_t> m_played;
};

TEST_F(LoopbackTest, MicrophoneIsHeardAndStops) {
  CPipe pipe;
  pipe.StartRecording();
  pipe.StartPlayback();
  EXPECT_EQ(pipe.GetSoundIn().IsRecording(), 1);
  EXPECT_EQ(pipe.GetSoundOut().IsPlaying(), 1);
  // Fewer than ten blocks: the ring never wraps (then stale slots would replay, by design).
  std::this_thread::sleep_for(350ms);
  pipe.StopRecording();
  pipe.StopPlayback();
  EXPECT_EQ(pipe.GetSoundIn().IsRecording(), 0);
  EXPECT_EQ(pipe.GetSoundOut().IsPlaying(), 0);

  const auto played = Played();
  ASSERT_GT(played.size(), 6u * 2048);
  // Playback plays silence while the ring slot it needs is still empty, otherwise whole captured
  // blocks, inverted, in capture order.
  auto capturedBlock = [&](std::size_t at) -> int {
    for (int k = 0; k < 20; ++k) {
      bool same = true;
      for (std::size_t i = 0; i < 2048 && same; ++i)
        same = played[at + i] == -NullWaveDevice::ToneSample(m_options, 44100, k * 2048u + i);
      if (same) return k;
    }
    return -1;
  };
  int heard = 0;
  int last = -1;
  for (std::size_t at = 0; at + 2048 <= played.size(); at += 2048) {
    if (std::all_of(played.begin() + at, played.begin() + at + 2048, [](std::int16_t s) { return s == 0; }))
      continue;
    const int k = capturedBlock(at);
    ASSERT_GE(k, 0) << "played block at " << at << " is no captured block";
    EXPECT_GT(k, last);
    last = k;
    ++heard;
  }
  EXPECT_GE(heard, 4);

  ForgetPlayed();
  std::this_thread::sleep_for(150ms);
  EXPECT_TRUE(Played().empty()) << "nothing plays after the stop";
}

TEST_F(LoopbackTest, DeviceSwitchWhileRecordingRestartsBothSides) {
  CPipe pipe;
  int microphone = -1;
  pipe.GetSoundIn().SetDeviceSelector([&] { return microphone; });
  pipe.GetSoundOut().SetDeviceSelector([] { return 0; });
  pipe.StartRecording();
  pipe.StartPlayback();
  std::this_thread::sleep_for(300ms);

  // What the device dialog does when another microphone is chosen while the capture records.
  ASSERT_EQ(pipe.GetSoundIn().IsRecording(), 1);
  pipe.StopRecording();
  pipe.StopPlayback();
  microphone = 0;
  pipe.StartRecording();
  pipe.StartPlayback();
  ForgetPlayed();
  EXPECT_EQ(pipe.GetSoundIn().IsRecording(), 1);
  EXPECT_EQ(pipe.GetSoundOut().IsPlaying(), 1);
  std::this_thread::sleep_for(400ms);
  EXPECT_GE(Peak(Played()), 9990) << "the loopback runs on the new device";

  // Switching many times in a row neither hangs nor leaks (sanitizer builds check the latter).
  for (int i = 0; i < 5; ++i) {
    pipe.StopRecording();
    pipe.StopPlayback();
    microphone = i % 2 ? 0 : -1;
    pipe.StartRecording();
    pipe.StartPlayback();
  }
  EXPECT_EQ(pipe.GetSoundIn().IsRecording(), 1);
}

TEST_F(LoopbackTest, DestroyedWhileRunning) {
  auto pipe = std::make_unique<CPipe>();
  pipe->StartRecording();
  pipe->StartPlayback();
  std::this_thread::sleep_for(150ms);
  pipe.reset();
  ForgetPlayed();
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(Played().empty());
}

}  // namespace

namespace {

// Skipped unless asked for: on a machine with sound devices it lets a person hear the loopback of
// the device check. VEKO_TRY_LOOPBACK_SECONDS=10 runs it; VEKO_TRY_MIC / VEKO_TRY_SPEAKER pick
// device numbers (default: WAVE_MAPPER).
TEST(LoopbackOnRealDevices, PlaysTheMicrophoneBack) {
  const char* seconds = std::getenv("VEKO_TRY_LOOPBACK_SECONDS");
  if (!seconds) GTEST_SKIP() << "set VEKO_TRY_LOOPBACK_SECONDS to hear the microphone";
  for (UINT d = 0; d < waveInGetNumDevs(); ++d) {
    WAVEINCAPSW caps{};
    waveInGetDevCapsW(d, &caps, sizeof(caps));
    std::printf("microphone %u: %ls\n", d, caps.szPname);
  }
  for (UINT d = 0; d < waveOutGetNumDevs(); ++d) {
    WAVEOUTCAPSW caps{};
    waveOutGetDevCapsW(d, &caps, sizeof(caps));
    std::printf("speaker %u: %ls\n", d, caps.szPname);
  }
  const char* mic = std::getenv("VEKO_TRY_MIC");
  const char* speaker = std::getenv("VEKO_TRY_SPEAKER");
  CPipe pipe;
  pipe.GetSoundIn().SetDeviceSelector([mic] { return mic ? std::atoi(mic) : -1; });
  pipe.GetSoundOut().SetDeviceSelector([speaker] { return speaker ? std::atoi(speaker) : -1; });
  pipe.StartRecording();
  pipe.StartPlayback();
  ASSERT_EQ(pipe.GetSoundIn().IsRecording(), 1) << "the microphone did not open";
  ASSERT_EQ(pipe.GetSoundOut().IsPlaying(), 1) << "the speaker did not open";
  for (int s = 0; s < std::atoi(seconds); ++s) {
    std::this_thread::sleep_for(1s);
    std::printf("level %d\n", g_micInputLevel.load());
  }
  pipe.StopRecording();
  pipe.StopPlayback();
}

}  // namespace
