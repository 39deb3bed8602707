// One sound input of a recording: an ALSA capture PCM, or a generated tone ("null:<Hz>"). Its
// thread reads 20 ms blocks of 48 kHz mono 16-bit samples into a queue of at most half a second
// (the oldest samples go first); the recording takes them out by count.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace recorder {

class SoundSource {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr std::size_t kMaxQueued = kSampleRate / 2;

  // Null when the PCM does not open (the caller records without it).
  static std::unique_ptr<SoundSource> Open(const std::string& pcm);
  ~SoundSource();
  SoundSource(const SoundSource&) = delete;
  SoundSource& operator=(const SoundSource&) = delete;

  // Up to `count` queued samples, oldest first; fewer when not that many came yet.
  std::vector<std::int16_t> Take(std::size_t count);
  const std::string& Name() const { return m_name; }

 private:
  SoundSource(std::string name, void* pcm, int toneHz);
  void Run();
  void Push(const std::int16_t* samples, std::size_t count);

  std::string m_name;
  void* m_pcm = nullptr;  // snd_pcm_t*, null for the tone
  int m_toneHz = 0;
  std::atomic<bool> m_running{true};
  std::mutex m_lock;
  std::deque<std::int16_t> m_queue;
  std::thread m_thread;
};

}  // namespace recorder
