/*
 * The capture thread borrows the device by raw pointer, so Stop joins it before releasing the
 * device, and Start ends any earlier run before replacing device and sink.
 */
#include "platform/av/AudioCapture.h"

#include "platform/av/SdkLog.h"
#include "platform/win32/ExceptionFilter.h"

namespace av::detail {

void AudioCapture::Start(std::unique_ptr<WaveDevice> device, Sink sink) {
  Stop();
  device_ = std::move(device);
  sink_ = std::move(sink);
  running_ = true;
  thread_ = std::thread([this] {
    UseAlternateSignalStack();
    Run(device_.get());
  });
}

void AudioCapture::Stop() {
  running_ = false;
  if (thread_.joinable()) thread_.join();
  device_.reset();
}

void AudioCapture::Run(WaveDevice* device) {
  AudioBlock block;
  while (running_) {
    std::size_t filled = 0;
    while (filled < block.size() && running_) {
      // Transfer may return fewer samples than asked for, so the block fills in pieces.
      const long n = device->Transfer(block.data() + filled, block.size() - filled);
      if (n < 0) {
        SdkLog::Write("%s: the sound device failed; capture ends", name_.c_str());
        running_ = false;
        return;
      }
      filled += static_cast<std::size_t>(n);
    }
    // A block cut short by Stop is dropped, so the sink gets whole blocks.
    if (filled == block.size()) sink_(block, WallMicros());
  }
}

}  // namespace av::detail
