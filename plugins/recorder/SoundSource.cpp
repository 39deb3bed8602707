#include "plugins/recorder/SoundSource.h"

#include <alsa/asoundlib.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "plugins/recorder/RecorderLog.h"

namespace recorder {

namespace {

constexpr std::size_t kBlock = SoundSource::kSampleRate / 50;  // 20 ms
constexpr unsigned kLatencyMicroseconds = 100000;

}  // namespace

std::unique_ptr<SoundSource> SoundSource::Open(const std::string& pcm) {
  if (pcm.rfind("null:", 0) == 0) {
    const int hz = std::atoi(pcm.c_str() + 5);
    return std::unique_ptr<SoundSource>(new SoundSource(pcm, nullptr, hz > 0 && hz < kSampleRate / 2 ? hz : 440));
  }
  snd_pcm_t* handle = nullptr;
  int result = snd_pcm_open(&handle, pcm.c_str(), SND_PCM_STREAM_CAPTURE, 0);
  if (result == 0)
    result = snd_pcm_set_params(handle, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate, 1,
                                kLatencyMicroseconds);
  if (result != 0) {
    Log("sound input " + pcm + " does not open: " + snd_strerror(result));
    if (handle) snd_pcm_close(handle);
    return nullptr;
  }
  return std::unique_ptr<SoundSource>(new SoundSource(pcm, handle, 0));
}

SoundSource::SoundSource(std::string name, void* pcm, int toneHz)
    : m_name(std::move(name)), m_pcm(pcm), m_toneHz(toneHz), m_thread([this] { Run(); }) {}

SoundSource::~SoundSource() {
  m_running = false;
  m_thread.join();
  if (m_pcm) snd_pcm_close(static_cast<snd_pcm_t*>(m_pcm));
}

void SoundSource::Push(const std::int16_t* samples, std::size_t count) {
  std::lock_guard guard(m_lock);
  m_queue.insert(m_queue.end(), samples, samples + count);
  while (m_queue.size() > kMaxQueued) m_queue.pop_front();
}

std::vector<std::int16_t> SoundSource::Take(std::size_t count) {
  std::lock_guard guard(m_lock);
  const std::size_t n = std::min(count, m_queue.size());
  std::vector<std::int16_t> samples(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(n));
  m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(n));
  return samples;
}

void SoundSource::Run() {
  std::vector<std::int16_t> block(kBlock);
  if (!m_pcm) {
    // The tone, paced by the clock like a device.
    auto next = std::chrono::steady_clock::now();
    double phase = 0.0;
    const double step = 2.0 * M_PI * m_toneHz / kSampleRate;
    while (m_running) {
      for (std::int16_t& sample : block) {
        sample = static_cast<std::int16_t>(std::lround(9830.0 * std::sin(phase)));
        phase = std::fmod(phase + step, 2.0 * M_PI);
      }
      Push(block.data(), block.size());
      next += std::chrono::milliseconds(20);
      std::this_thread::sleep_until(next);
    }
    return;
  }
  auto* pcm = static_cast<snd_pcm_t*>(m_pcm);
  while (m_running) {
    const snd_pcm_sframes_t got = snd_pcm_readi(pcm, block.data(), block.size());
    if (got > 0) {
      Push(block.data(), static_cast<std::size_t>(got));
    } else if (snd_pcm_recover(pcm, static_cast<int>(got), 1) < 0) {
      Log("sound input " + m_name + " stopped: " + snd_strerror(static_cast<int>(got)));
      return;
    }
  }
}

}  // namespace recorder
