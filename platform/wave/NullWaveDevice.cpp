/*
 * Stands in for a sound card by making or consuming PCM data and then sleeping until that data
 * would have been recorded or played. The pace is counted in frames from a start time, so rounding
 * does not add up over many transfers. A drop or a long lag sets a new start time, while the phase
 * of the tone runs on.
 */
#include "platform/wave/NullWaveDevice.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {
// A stream that falls this far behind (no buffers queued for a while) restarts its pace instead
// of catching up in a burst, as a real device would drop the missed sound.
constexpr std::int64_t kMaxLagMicros = 200000;
}  // namespace

NullWaveDevice::NullWaveDevice(WaveDirection direction, const WAVEFORMATEX& format, Options options)
    : m_direction(direction), m_format(format), m_options(std::move(options)) {}

WaveClock& NullWaveDevice::Clock() { return m_options.clock ? *m_options.clock : WaveClock::System(); }

// At 1000 Hz and 8000 samples a second, sample 2 has the phase pi/2 and so gives the full
// amplitude.
int NullWaveDevice::ToneSample(const Options& options, DWORD samplesPerSec, std::uint64_t n) {
  if (options.toneHz <= 0 || options.toneAmplitude == 0 || samplesPerSec == 0) return 0;
  const double phase = 2.0 * std::numbers::pi * options.toneHz * static_cast<double>(n) / samplesPerSec;
  return static_cast<int>(std::lround(options.toneAmplitude * std::sin(phase)));
}

void NullWaveDevice::Generate(BYTE* data, std::size_t frames) {
  const int channels = m_format.nChannels;
  for (std::size_t f = 0; f < frames; ++f, ++m_toneIndex) {
    const int value = ToneSample(m_options, m_format.nSamplesPerSec, m_toneIndex);
    for (int c = 0; c < channels; ++c) {
      // 8-bit PCM is unsigned around 128: a value of 32767 becomes 255 and -32768 becomes 0.
      if (m_format.wBitsPerSample == 8) {
        *data++ = static_cast<BYTE>(128 + value / 256);
      } else {
        const auto s = static_cast<std::int16_t>(value);
        std::memcpy(data, &s, 2);
        data += 2;
      }
    }
  }
}

long NullWaveDevice::Transfer(void* data, std::size_t frames) {
  // Checked before counting, so the chunk that crosses the limit still goes through: with a limit
  // of 100 and chunks of 80, the third call fails.
  if (m_options.failAfterFrames && m_totalFrames >= m_options.failAfterFrames) return -1;
  m_totalFrames += frames;
  WaveClock& clock = Clock();
  const std::int64_t now = clock.NowMicros();
  const auto rate = static_cast<std::int64_t>(m_format.nSamplesPerSec);
  if (!m_started ||
      now - (m_startMicros + static_cast<std::int64_t>(m_framesSinceStart) * 1000000 / rate) > kMaxLagMicros) {
    m_started = true;
    m_startMicros = now;
    m_framesSinceStart = 0;
  }
  if (m_direction == WaveDirection::Capture) {
    Generate(static_cast<BYTE*>(data), frames);
  } else if (m_options.playbackSink) {
    m_options.playbackSink(static_cast<const BYTE*>(data), frames * m_format.nBlockAlign);
  }
  m_framesSinceStart += frames;
  // At 8000 Hz, 80 frames since the start mean waking 10000 microseconds after it.
  clock.SleepUntil(m_startMicros + static_cast<std::int64_t>(m_framesSinceStart) * 1000000 / rate);
  return static_cast<long>(frames);
}

void NullWaveDevice::Drop() { m_started = false; }
