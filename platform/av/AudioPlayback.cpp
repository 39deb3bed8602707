/*
 * The playback thread pulls a mixed block from the receiver, scales it, shows it to the data
 * callback and then writes it out, so the callback gets the sound at speaker volume. Start, Stop
 * and the destructor all go through Halt, which joins the thread before releasing the device it
 * uses. Listening goes on before the thread starts and off after it ends.
 */
#include "platform/av/AudioPlayback.h"

#include "platform/av/SdkLog.h"
#include "platform/win32/ExceptionFilter.h"

namespace av::detail {

AudioPlayback::~AudioPlayback() { Halt(); }

void AudioPlayback::Start(const void* owner, std::unique_ptr<WaveDevice> device, const std::atomic<int>* volume) {
  Halt();
  owner_ = owner;
  device_ = std::move(device);
  volume_ = volume;
  receiver_->SetListening(true);
  running_ = true;
  thread_ = std::thread([this] {
    UseAlternateSignalStack();
    Run();
  });
}

void AudioPlayback::Stop(const void* owner) {
  if (owner == owner_) Halt();
}

void AudioPlayback::Halt() {
  running_ = false;
  if (thread_.joinable()) thread_.join();
  receiver_->SetListening(false);
  device_.reset();
  owner_ = nullptr;
}

void AudioPlayback::SetDataCallback(AudioDataCallback callback, void* custom) {
  std::lock_guard lock(callback_mutex_);
  callback_ = callback;
  custom_ = custom;
}

void AudioPlayback::Run() {
  AudioBlock block;
  while (running_) {
    std::uint64_t captured_us = 0;
    // Silence is still written when nothing plays, because the device write paces this loop.
    if (!receiver_->Mix(&block, &captured_us)) block.fill(0);
    const int volume = volume_->load();
    if (volume < 100) {
      AudioMix mix;
      mix.Add(block, volume);
      block = mix.Result();
    }
    {
      // The lock is held during the call, so once SetDataCallback returns the old callback is no
      // longer running; the callback itself must not call SetDataCallback, which would lock the
      // mutex again.
      std::lock_guard lock(callback_mutex_);
      if (callback_) {
        AudioFrame frame;
        frame.samples = block.data();
        frame.sample_count = kAudioBlockSamples;
        frame.sample_rate = kAudioRate;
        frame.time_stamp_us = captured_us;
        callback_(&frame, custom_);
      }
    }
    // A block without a capture time, such as plain silence, has no delay to count.
    if (captured_us) stats_->AddPlayDelay(static_cast<std::int64_t>(WallMicros() - captured_us));
    std::size_t written = 0;
    while (written < block.size()) {
      const long n = device_->Transfer(block.data() + written, block.size() - written);
      if (n < 0) {
        SdkLog::Write("speaker: the sound device failed; playback ends");
        running_ = false;
        return;
      }
      written += static_cast<std::size_t>(n);
    }
  }
}

}  // namespace av::detail
