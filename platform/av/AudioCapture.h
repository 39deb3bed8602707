// A thread that reads 20 ms blocks from a sound device (ALSA through the wave layer, or the null
// device) and hands each to its sink, at the device's pace.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/av/AudioBlock.h"
#include "platform/wave/WaveDevice.h"

namespace av::detail {

class AudioCapture {
 public:
  // On the capture thread; `captured_us` is the wall-clock time the block was complete.
  using Sink = std::function<void(const AudioBlock& block, std::uint64_t captured_us)>;

  explicit AudioCapture(std::string name) : name_(std::move(name)) {}
  ~AudioCapture() { Stop(); }
  AudioCapture(const AudioCapture&) = delete;
  AudioCapture& operator=(const AudioCapture&) = delete;

  void Start(std::unique_ptr<WaveDevice> device, Sink sink);
  // Waits for the thread (at most one block).
  void Stop();

 private:
  void Run(WaveDevice* device);

  const std::string name_;
  std::atomic<bool> running_{false};
  std::unique_ptr<WaveDevice> device_;
  Sink sink_;
  std::thread thread_;
};

}  // namespace av::detail
