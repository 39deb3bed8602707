/*
 * Records or plays interleaved PCM through ALSA's blocking calls, with the direction given at
 * opening choosing between read and write and recoverable stream errors retried inside the
 * transfer.
 */
#include "platform/wave/AlsaWaveDevice.h"

#include <alsa/asoundlib.h>

namespace {
constexpr unsigned kLatencyMicros = 100000;
}

std::unique_ptr<AlsaWaveDevice> AlsaWaveDevice::Open(const std::string& name, WaveDirection direction,
                                                     const WAVEFORMATEX& format) {
  snd_pcm_t* pcm = nullptr;
  const auto stream = direction == WaveDirection::Capture ? SND_PCM_STREAM_CAPTURE : SND_PCM_STREAM_PLAYBACK;
  if (snd_pcm_open(&pcm, name.c_str(), stream, 0) < 0) return nullptr;
  const auto sampleFormat = format.wBitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
  // The 1 lets ALSA resample when the hardware lacks the requested rate. On failure no object owns
  // the handle yet, so it is closed here.
  if (snd_pcm_set_params(pcm, sampleFormat, SND_PCM_ACCESS_RW_INTERLEAVED, format.nChannels,
                         format.nSamplesPerSec, 1, kLatencyMicros) < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::unique_ptr<AlsaWaveDevice>(new AlsaWaveDevice(pcm, direction));
}

AlsaWaveDevice::~AlsaWaveDevice() {
  snd_pcm_drop(m_pcm);
  snd_pcm_close(m_pcm);
}

// May move fewer frames than asked, so the caller must go by the answer. A third error in a row
// ends the transfer even when it was recovered.
long AlsaWaveDevice::Transfer(void* data, std::size_t frames) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const snd_pcm_sframes_t moved = m_direction == WaveDirection::Capture
                                        ? snd_pcm_readi(m_pcm, data, frames)
                                        : snd_pcm_writei(m_pcm, data, frames);
    if (moved >= 0) return static_cast<long>(moved);
    // An overrun or underrun (nobody queued buffers in time) is recovered; anything else ends it.
    if (snd_pcm_recover(m_pcm, static_cast<int>(moved), 1) < 0) return -1;
  }
  return -1;
}

void AlsaWaveDevice::Drop() {
  snd_pcm_drop(m_pcm);
  // Dropping leaves the stream stopped; without preparing it again the next read or write would
  // fail.
  snd_pcm_prepare(m_pcm);
}
