// A V4L2 camera (YUYV, memory-mapped buffers) converted to packed B,G,R rows.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/av/FrameSource.h"

namespace av::detail {

// A source can be started again after Stop; the device path is fixed for its lifetime.
class V4l2Source final : public FrameSource {
 public:
  explicit V4l2Source(std::string path) : path_(std::move(path)) {}
  ~V4l2Source() override;
  bool Start(const CaptureRequest& request, Sink sink) override;
  void Stop() override;

 private:
  struct Buffer {
    void* start = nullptr;
    std::size_t length = 0;
  };
  void Run();
  void Close();

  const std::string path_;
  int fd_ = -1;
  // As granted by the driver; stride_ is in bytes and may exceed width_ * 2.
  int width_ = 0, height_ = 0, stride_ = 0;
  std::vector<Buffer> buffers_;
  std::vector<std::uint8_t> bgr_;
  Sink sink_;
  // Atomic because Stop clears it while the capture thread reads it.
  std::atomic<bool> running_{false};
  std::thread thread_;
};

}  // namespace av::detail
