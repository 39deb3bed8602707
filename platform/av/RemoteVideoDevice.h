// Remote camera, screen or media-file video: frames of the requested views go to the render
// callback while the device is enabled as output.
#pragma once

#include <mutex>

#include "platform/av/DeviceImpl.h"

namespace av::detail {

class RemoteVideoDevice final : public DeviceImpl<AVRemoteVideoDevice> {
 public:
  explicit RemoteVideoDevice(std::string type) : DeviceImpl(type, type, type) {}

  int SetRenderParam(const VideoFormat& format) override {
    std::lock_guard lock(mutex_);
    format_ = format;
    return AV_OK;
  }
  int SetRenderCallback(VideoFrameCallback callback, void* custom) override {
    std::lock_guard lock(mutex_);
    callback_ = callback;
    custom_ = custom;
    return AV_OK;
  }
  // Frames keep their own size and colour format: the layer neither scales nor converts.
  void Deliver(VideoFrame& frame) {
    if (!IsEnabled()) return;
    VideoFrameCallback callback;
    void* custom;
    {
      std::lock_guard lock(mutex_);
      callback = callback_;
      custom = custom_;
    }
    if (callback) callback(&frame, custom);
  }

 private:
  std::mutex mutex_;
  VideoFormat format_;
  VideoFrameCallback callback_ = nullptr;
  void* custom_ = nullptr;
};

}  // namespace av::detail
