// The device used when no sound card exists: capture yields silence or a sine tone, playback
// consumes; both at the real pace of the format (on the given clock).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/wave/WaveClock.h"
#include "platform/wave/WaveDevice.h"
#include "platform/wave/mmsystem.h"

class NullWaveDevice final : public WaveDevice {
 public:
  struct Options {
    double toneHz = 0;           // 0: silence
    int toneAmplitude = 0;       // peak of the tone in 16-bit units
    std::shared_ptr<WaveClock> clock;  // null: the system clock
    // Sees every played chunk (tests check what reached the "speaker").
    std::function<void(const BYTE* data, std::size_t bytes)> playbackSink;
    // Tests: the device fails for good once this many frames went through (0: never).
    std::uint64_t failAfterFrames = 0;
  };

  NullWaveDevice(WaveDirection direction, const WAVEFORMATEX& format, Options options);

  long Transfer(void* data, std::size_t frames) override;
  void Drop() override;

  // Sample n (counted from the start of the stream) of the tone, in 16-bit units.
  static int ToneSample(const Options& options, DWORD samplesPerSec, std::uint64_t n);

 private:
  WaveClock& Clock();
  void Generate(BYTE* data, std::size_t frames);

  WaveDirection m_direction;
  WAVEFORMATEX m_format;
  Options m_options;
  bool m_started = false;
  std::int64_t m_startMicros = 0;
  std::uint64_t m_framesSinceStart = 0;  // paces the stream
  std::uint64_t m_toneIndex = 0;         // phase of the tone, kept across drops
  std::uint64_t m_totalFrames = 0;
};
