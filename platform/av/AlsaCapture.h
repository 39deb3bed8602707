// Microphone input level from an ALSA capture device: a thread reads 16-bit mono blocks and keeps
// the peak of the newest block as 0..100.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace av::detail {

class AlsaCapture {
 public:
  AlsaCapture() = default;
  ~AlsaCapture() { Stop(); }
  AlsaCapture(const AlsaCapture&) = delete;
  AlsaCapture& operator=(const AlsaCapture&) = delete;

  bool Start(const std::string& device);
  void Stop();
  int Level() const { return level_; }

 private:
  void Run(void* pcm);

  std::atomic<bool> running_{false};
  std::atomic<int> level_{0};
  std::thread thread_;
};

}  // namespace av::detail
