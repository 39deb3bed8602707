/*
 * The worker thread owns the PCM handle from its launch until it closes it; the other methods
 * reach the thread just through two atomics, the run flag and the level.
 */
#include "platform/av/AlsaCapture.h"

#include <alsa/asoundlib.h>

#include <cstdlib>
#include <vector>

namespace av::detail {

bool AlsaCapture::Start(const std::string& device) {
  Stop();
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_CAPTURE, 0) < 0) return false;
  // 16 kHz mono, half a second of latency at most.
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, 16000, 1, 500000) < 0) {
    snd_pcm_close(pcm);
    return false;
  }
  running_ = true;
  thread_ = std::thread([this, pcm] { Run(pcm); });
  return true;
}

void AlsaCapture::Stop() {
  running_ = false;
  if (thread_.joinable()) thread_.join();
  level_ = 0;
}

void AlsaCapture::Run(void* handle) {
  auto* pcm = static_cast<snd_pcm_t*>(handle);
  std::vector<short> block(1600);  // 100 ms
  while (running_) {
    const snd_pcm_sframes_t n = snd_pcm_readi(pcm, block.data(), block.size());
    if (n < 0) {
      // Recovers from an overrun or a suspend and reads again; an error it cannot recover from
      // ends the thread and leaves the level at 0.
      if (snd_pcm_recover(pcm, static_cast<int>(n), 1) < 0) break;
      continue;
    }
    int peak = 0;
    for (snd_pcm_sframes_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(static_cast<int>(block[i])));
    // Dividing by 32768 keeps a full-scale negative sample at 100; a peak of 16384 gives 50.
    level_ = peak * 100 / 32768;
  }
  snd_pcm_close(pcm);
  level_ = 0;
}

}  // namespace av::detail
