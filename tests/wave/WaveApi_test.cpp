#include "platform/wave/mmsystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/wave/WaveDevices.h"
#include "platform/win32/processthreadsapi.h"
#include "platform/win32/winuser.h"

namespace {

constexpr DWORD kBlockBytes = 4096;  // 2048 samples of 16-bit mono
constexpr std::int64_t kRate = 44100;

WAVEFORMATEX MonoFormat() {
  WAVEFORMATEX f{};
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = 1;
  f.nSamplesPerSec = 44100;
  f.wBitsPerSample = 16;
  f.nBlockAlign = 2;
  f.nAvgBytesPerSec = 88200;
  return f;
}

// Time passes only when the device sleeps, so the null device runs its pace without waiting.
class VirtualClock : public WaveClock {
 public:
  std::int64_t NowMicros() override { return m_now.load(); }
  void SleepUntil(std::int64_t micros) override {
    if (micros > m_now.load()) m_now.store(micros);
  }

 private:
  std::atomic<std::int64_t> m_now{1000000};
};

// Collects what a CALLBACK_FUNCTION device returns; the test thread re-queues (callbacks must not).
struct Returned {
  std::mutex lock;
  std::condition_variable changed;
  std::deque<WAVEHDR*> headers;
  std::vector<std::int64_t> times;
  std::vector<UINT> messages;
  WaveClock* clock = nullptr;

  static void Callback(HANDLE, UINT msg, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR) {
    auto* self = reinterpret_cast<Returned*>(instance);
    std::lock_guard<std::mutex> guard(self->lock);
    self->messages.push_back(msg);
    if (msg == MM_WIM_DATA || msg == MM_WOM_DONE) {
      self->headers.push_back(reinterpret_cast<WAVEHDR*>(param1));
      if (self->clock) self->times.push_back(self->clock->NowMicros());
    }
    self->changed.notify_all();
  }

  WAVEHDR* Next() {
    std::unique_lock<std::mutex> guard(lock);
    if (!changed.wait_for(guard, std::chrono::seconds(5), [this] { return !headers.empty(); })) return nullptr;
    WAVEHDR* h = headers.front();
    headers.pop_front();
    return h;
  }
};

struct Block {
  std::vector<char> memory = std::vector<char>(kBlockBytes, 0x55);
  WAVEHDR header{};
  Block() {
    header.lpData = memory.data();
    header.dwBufferLength = kBlockBytes;
  }
};

class WaveApiTest : public ::testing::Test {
 protected:
  void SetUp() override { WaveDevices::UseNullDeviceOnly(true); }
  void TearDown() override {
    WaveDevices::UseNullDeviceOnly(false);
    WaveDevices::SetNullOptions({});
  }

  static DWORD_PTR Fn() { return reinterpret_cast<DWORD_PTR>(&Returned::Callback); }
};

TEST_F(WaveApiTest, NullDeviceIsTheOnlyDeviceWithoutSoundCards) {
  EXPECT_EQ(waveInGetNumDevs(), 1u);
  EXPECT_EQ(waveOutGetNumDevs(), 1u);
  WAVEINCAPSW in{};
  ASSERT_EQ(waveInGetDevCapsW(0, &in, sizeof(in)), MMSYSERR_NOERROR);
  EXPECT_STREQ(in.szPname, L"Null audio device");
  WAVEOUTCAPSW out{};
  EXPECT_EQ(waveOutGetDevCapsW(WAVE_MAPPER, &out, sizeof(out)), MMSYSERR_NOERROR);
  EXPECT_EQ(waveOutGetDevCapsW(1, &out, sizeof(out)), MMSYSERR_BADDEVICEID);
  wchar_t text[100];
  EXPECT_EQ(waveInGetErrorTextW(WAVERR_STILLPLAYING, text, 100), MMSYSERR_NOERROR);
  EXPECT_EQ(waveInGetErrorTextW(9999, text, 100), MMSYSERR_BADERRNUM);
}

TEST_F(WaveApiTest, OpenRefusesBadArguments) {
  struct Case {
    const char* what;
    void (*change)(WAVEFORMATEX&);
    UINT device;
    DWORD flags;
    MMRESULT expected;
  };
  const Case cases[] = {
      {"good", [](WAVEFORMATEX&) {}, WAVE_MAPPER, CALLBACK_NULL, MMSYSERR_NOERROR},
      {"device 0", [](WAVEFORMATEX&) {}, 0, CALLBACK_NULL, MMSYSERR_NOERROR},
      {"no such device", [](WAVEFORMATEX&) {}, 1, CALLBACK_NULL, MMSYSERR_BADDEVICEID},
      {"not PCM", [](WAVEFORMATEX& f) { f.wFormatTag = 3; }, 0, CALLBACK_NULL, WAVERR_BADFORMAT},
      {"24 bits", [](WAVEFORMATEX& f) { f.wBitsPerSample = 24; f.nBlockAlign = 3; }, 0, CALLBACK_NULL,
       WAVERR_BADFORMAT},
      {"no channels", [](WAVEFORMATEX& f) { f.nChannels = 0; }, 0, CALLBACK_NULL, WAVERR_BADFORMAT},
      {"block align", [](WAVEFORMATEX& f) { f.nBlockAlign = 4; }, 0, CALLBACK_NULL, WAVERR_BADFORMAT},
      {"window callback", [](WAVEFORMATEX&) {}, 0, CALLBACK_WINDOW, MMSYSERR_INVALFLAG},
      {"event callback", [](WAVEFORMATEX&) {}, 0, CALLBACK_EVENT, MMSYSERR_INVALFLAG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WAVEFORMATEX format = MonoFormat();
    c.change(format);
    HWAVEIN in = nullptr;
    ASSERT_EQ(waveInOpen(&in, c.device, &format, 0, 0, c.flags), c.expected);
    if (c.expected == MMSYSERR_NOERROR) {
      EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
    }
  }
  const WAVEFORMATEX format = MonoFormat();
  EXPECT_EQ(waveOutOpen(nullptr, 0, &format, 0, 0, CALLBACK_NULL), MMSYSERR_INVALPARAM);
  HWAVEOUT out = nullptr;
  EXPECT_EQ(waveOutOpen(&out, 0, nullptr, 0, 0, CALLBACK_NULL), MMSYSERR_INVALPARAM);
  EXPECT_EQ(waveOutOpen(&out, 0, &format, 0, 0, CALLBACK_FUNCTION), MMSYSERR_INVALPARAM);
}

TEST_F(WaveApiTest, CaptureDeliversBlocksAtThePaceOfTheFormat) {
  auto clock = std::make_shared<VirtualClock>();
  NullWaveDevice::Options options;
  options.clock = clock;
  WaveDevices::SetNullOptions(options);
  Returned returned;
  returned.clock = clock.get();
  const std::int64_t start = clock->NowMicros();

  const WAVEFORMATEX format = MonoFormat();
  HWAVEIN in = nullptr;
  ASSERT_EQ(waveInOpen(&in, WAVE_MAPPER, &format, Fn(), reinterpret_cast<DWORD_PTR>(&returned), CALLBACK_FUNCTION),
            MMSYSERR_NOERROR);
  Block blocks[3];
  for (Block& b : blocks) {
    ASSERT_EQ(waveInPrepareHeader(in, &b.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInAddBuffer(in, &b.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  }
  ASSERT_EQ(waveInStart(in), MMSYSERR_NOERROR);
  constexpr int kBlocks = 40;
  for (int k = 1; k <= kBlocks; ++k) {
    WAVEHDR* h = returned.Next();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->dwBytesRecorded, kBlockBytes);
    EXPECT_EQ(h->dwFlags & (WHDR_DONE | WHDR_INQUEUE), WHDR_DONE);
    ASSERT_EQ(waveInAddBuffer(in, h, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  }
  ASSERT_EQ(waveInReset(in), MMSYSERR_NOERROR);
  ASSERT_EQ(waveInClose(in), MMSYSERR_NOERROR);
  std::lock_guard<std::mutex> guard(returned.lock);
  // Block k is complete when k x 2048 samples have "arrived".
  for (int k = 1; k <= kBlocks; ++k)
    EXPECT_EQ(returned.times[k - 1] - start, std::int64_t{k} * 2048 * 1000000 / kRate) << "block " << k;
}

TEST_F(WaveApiTest, PlaybackConsumesInRealTime) {
  std::atomic<std::size_t> played{0};
  NullWaveDevice::Options options;
  options.playbackSink = [&](const BYTE*, std::size_t bytes) { played += bytes; };
  WaveDevices::SetNullOptions(options);
  Returned returned;
  const WAVEFORMATEX format = MonoFormat();
  HWAVEOUT out = nullptr;
  ASSERT_EQ(waveOutOpen(&out, 0, &format, Fn(), reinterpret_cast<DWORD_PTR>(&returned), CALLBACK_FUNCTION),
            MMSYSERR_NOERROR);
  constexpr int kBlocks = 8;  // 8 x 46.4 ms
  Block blocks[kBlocks];
  const auto begin = std::chrono::steady_clock::now();
  for (Block& b : blocks) {
    ASSERT_EQ(waveOutPrepareHeader(out, &b.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutWrite(out, &b.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  }
  for (int k = 0; k < kBlocks; ++k) ASSERT_NE(returned.Next(), nullptr);
  const auto elapsed = std::chrono::steady_clock::now() - begin;
  EXPECT_GE(elapsed, std::chrono::milliseconds(360));
  EXPECT_LT(elapsed, std::chrono::milliseconds(900));
  EXPECT_EQ(played.load(), kBlocks * kBlockBytes);
  EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
}

TEST_F(WaveApiTest, CaptureToneIsContinuousAcrossBlocks) {
  auto clock = std::make_shared<VirtualClock>();
  NullWaveDevice::Options options;
  options.clock = clock;
  options.toneHz = 1000;
  options.toneAmplitude = 12000;
  WaveDevices::SetNullOptions(options);
  Returned returned;
  const WAVEFORMATEX format = MonoFormat();
  HWAVEIN in = nullptr;
  ASSERT_EQ(waveInOpen(&in, 0, &format, Fn(), reinterpret_cast<DWORD_PTR>(&returned), CALLBACK_FUNCTION),
            MMSYSERR_NOERROR);
  Block blocks[2];
  for (Block& b : blocks) {
    waveInPrepareHeader(in, &b.header, sizeof(WAVEHDR));
    waveInAddBuffer(in, &b.header, sizeof(WAVEHDR));
  }
  waveInStart(in);
  for (int k = 0; k < 2; ++k) {
    WAVEHDR* h = returned.Next();
    ASSERT_EQ(h, &blocks[k].header);
    for (int i = 0; i < 2048; i += 97) {
      std::int16_t sample;
      std::memcpy(&sample, h->lpData + 2 * i, 2);
      ASSERT_EQ(sample, NullWaveDevice::ToneSample(options, 44100, k * 2048u + i)) << k << "/" << i;
    }
  }
  waveInReset(in);
  EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
}

TEST_F(WaveApiTest, ResetReturnsQueuedHeadersAndCloseRules) {
  Returned returned;
  const WAVEFORMATEX format = MonoFormat();
  HWAVEIN in = nullptr;
  ASSERT_EQ(waveInOpen(&in, 0, &format, Fn(), reinterpret_cast<DWORD_PTR>(&returned), CALLBACK_FUNCTION),
            MMSYSERR_NOERROR);
  Block blocks[3];
  EXPECT_EQ(waveInAddBuffer(in, &blocks[0].header, sizeof(WAVEHDR)), WAVERR_UNPREPARED);
  for (Block& b : blocks) {
    ASSERT_EQ(waveInPrepareHeader(in, &b.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInAddBuffer(in, &b.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  }
  EXPECT_EQ(waveInAddBuffer(in, &blocks[0].header, sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
  EXPECT_EQ(waveInUnprepareHeader(in, &blocks[0].header, sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
  EXPECT_EQ(waveInClose(in), WAVERR_STILLPLAYING);

  // Not started: nothing is recorded, the reset hands all back in order.
  ASSERT_EQ(waveInReset(in), MMSYSERR_NOERROR);
  for (Block& b : blocks) {
    EXPECT_EQ(returned.Next(), &b.header);
    EXPECT_EQ(b.header.dwBytesRecorded, 0u);
    EXPECT_EQ(b.header.dwFlags & (WHDR_DONE | WHDR_INQUEUE | WHDR_PREPARED), WHDR_DONE | WHDR_PREPARED);
    EXPECT_EQ(waveInUnprepareHeader(in, &b.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  }
  EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
  {
    std::lock_guard<std::mutex> guard(returned.lock);
    EXPECT_EQ(returned.messages.front(), MM_WIM_OPEN);
    EXPECT_EQ(returned.messages.back(), MM_WIM_CLOSE);
  }
  // A closed handle, or one of the other direction, is refused.
  EXPECT_EQ(waveInStart(in), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(waveInClose(in), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(waveOutReset(reinterpret_cast<HWAVEOUT>(in)), MMSYSERR_INVALHANDLE);
}

TEST_F(WaveApiTest, ResetStopsPlaybackAtOnce) {
  Returned returned;
  const WAVEFORMATEX format = MonoFormat();
  HWAVEOUT out = nullptr;
  ASSERT_EQ(waveOutOpen(&out, 0, &format, Fn(), reinterpret_cast<DWORD_PTR>(&returned), CALLBACK_FUNCTION),
            MMSYSERR_NOERROR);
  Block blocks[20];  // almost a second of sound
  for (Block& b : blocks) {
    waveOutPrepareHeader(out, &b.header, sizeof(WAVEHDR));
    waveOutWrite(out, &b.header, sizeof(WAVEHDR));
  }
  const auto begin = std::chrono::steady_clock::now();
  ASSERT_EQ(waveOutReset(out), MMSYSERR_NOERROR);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(100));
  for (Block& b : blocks) EXPECT_EQ(b.header.dwFlags & WHDR_INQUEUE, 0u);
  EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
}

TEST_F(WaveApiTest, ThreadCallbackPostsToTheThreadQueue) {
  std::atomic<DWORD> threadId{0};
  std::atomic<bool> gotData{false};
  std::vector<MSG> received;
  std::thread receiver([&] {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    threadId = GetCurrentThreadId();
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      received.push_back(msg);
      if (msg.message == MM_WIM_DATA) gotData = true;
    }
  });
  while (threadId.load() == 0) std::this_thread::yield();

  const WAVEFORMATEX format = MonoFormat();
  HWAVEIN in = nullptr;
  ASSERT_EQ(waveInOpen(&in, 0, &format, threadId.load(), 0, CALLBACK_THREAD), MMSYSERR_NOERROR);
  Block block;
  waveInPrepareHeader(in, &block.header, sizeof(WAVEHDR));
  waveInAddBuffer(in, &block.header, sizeof(WAVEHDR));
  waveInStart(in);
  while (!gotData.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  waveInReset(in);
  ASSERT_EQ(waveInClose(in), MMSYSERR_NOERROR);
  PostThreadMessageW(threadId.load(), WM_QUIT, 0, 0);
  receiver.join();

  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].message, MM_WIM_OPEN);
  EXPECT_EQ(received[1].message, MM_WIM_DATA);
  EXPECT_EQ(received[1].wParam, reinterpret_cast<WPARAM>(in));
  EXPECT_EQ(received[1].lParam, reinterpret_cast<LPARAM>(&block.header));
  EXPECT_EQ(received[2].message, MM_WIM_CLOSE);
}

}  // namespace
