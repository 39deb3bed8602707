// Camera, local screen and local media-file video: captured frames (from a source, or injected
// by the loopback backend) go through the pre-treatment hook to the preview and to the room.
#pragma once

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/av/DeviceHost.h"
#include "platform/av/DeviceImpl.h"
#include "platform/av/FrameSource.h"

namespace av::detail {

// Turns captured frames into preview and room video for one kind of local source. Start builds a
// capture request from the stored settings and hands the source a sink that leads to Deliver;
// devices without a source get their frames through Deliver from outside. Deliver passes a frame
// on only while the device is enabled. Settings and callbacks may change from other threads, so
// they sit behind a mutex that is not held while callbacks or the host run.
template <class Interface>
class LocalVideoDevice : public DeviceImpl<Interface> {
 public:
  LocalVideoDevice(std::string type, std::string id, std::string name, int src_type, DeviceHost* host,
                   std::unique_ptr<FrameSource> source)
      : DeviceImpl<Interface>(std::move(type), std::move(id), std::move(name)),
        src_type_(src_type), host_(host), source_(std::move(source)) {}
  // The source's sink captures `this`, so its thread has to be finished before the members are
  // destroyed.
  ~LocalVideoDevice() override {
    if (source_) source_->Stop();
  }

  int SetPreviewParam(const VideoFormat& format) override {
    std::lock_guard lock(mutex_);
    // Only stored: a running source keeps the size it was started with, and the new one is read at
    // the next Start.
    format_ = format;
    return AV_OK;
  }
  int SetPreviewCallback(VideoFrameCallback callback, void* custom) override {
    std::lock_guard lock(mutex_);
    preview_ = callback;
    preview_custom_ = custom;
    return AV_OK;
  }
  int SetPreTreatmentCallback(VideoFrameCallback callback, void* custom) override {
    std::lock_guard lock(mutex_);
    pretreat_ = callback;
    pretreat_custom_ = custom;
    return AV_OK;
  }

  // One captured frame; dropped while the device is off.
  void Deliver(VideoFrame& frame) {
    // The flag is set only after Start has succeeded, so frames that the source produces while
    // Start is still running are dropped too.
    if (!this->IsEnabled()) return;
    frame.desc.src_type = src_type_;
    frame.identifier.clear();
    VideoFrameCallback pretreat, preview;
    void *pretreat_custom, *preview_custom;
    {
      // Copied as pairs under the lock, so a callback always gets its own custom pointer and may
      // itself call the setters without a deadlock.
      std::lock_guard lock(mutex_);
      pretreat = pretreat_;
      pretreat_custom = pretreat_custom_;
      preview = preview_;
      preview_custom = preview_custom_;
    }
    // Runs first and on the same frame object, so its changes to the picture reach both the
    // preview and the room.
    if (pretreat) pretreat(&frame, pretreat_custom);
    if (preview) preview(&frame, preview_custom);
    host_->OnLocalVideoFrame(frame);
  }

 protected:
  void SetCaptureArea(int left, int top, int right, int bottom, int fps) {
    std::lock_guard lock(mutex_);
    area_ = {left, top, right, bottom};
    // A request for 60 frames per second is stored as 30, and 0 becomes 1.
    fps_ = std::clamp(fps, 1, 30);
  }
  // Takes no lock and does not clamp: CameraDevice calls it from its constructor, before the
  // device is shared.
  void SetDefaultFps(int fps) { fps_ = fps; }

  int Start() override {
    if (source_) {
      CaptureRequest request;
      {
        std::lock_guard lock(mutex_);
        // The screen is sized by its area: left 100, top 50, right 740, bottom 530 asks for
        // 640x480 from origin 100,50. Other sources use the preview format, or the request's
        // default of 640x480 when no positive size is set.
        if (src_type_ == VIDEO_SRC_TYPE_SCREEN) {
          request.left = area_.left;
          request.top = area_.top;
          request.width = area_.right - area_.left;
          request.height = area_.bottom - area_.top;
        } else if (format_.width > 0 && format_.height > 0) {
          request.width = format_.width;
          request.height = format_.height;
        }
        request.fps = fps_;
      }
      request.label = host_->LocalIdentifier();
      // Catches a screen started before any capture area was set, since the initial area is 0x0.
      if (request.width <= 0 || request.height <= 0) return AV_ERR_INVALID_ARGUMENT;
      if (!source_->Start(request, [this](VideoFrame& f) { Deliver(f); })) return AV_ERR_FAILED;
    }
    // Announced only after the source runs: a failed start returns earlier, and the room never
    // hears of it.
    host_->OnLocalVideoState(src_type_, true);
    return AV_OK;
  }
  int Stop() override {
    // The source goes first: once its Stop returns it delivers nothing more, so no frame of its
    // own follows the off state.
    if (source_) source_->Stop();
    host_->OnLocalVideoState(src_type_, false);
    return AV_OK;
  }

 private:
  struct Area {
    int left, top, right, bottom;
  };
  const int src_type_;
  DeviceHost* const host_;
  // Null for a device that is fed from outside, such as MediaFileDevice.
  std::unique_ptr<FrameSource> source_;
  std::mutex mutex_;
  VideoFormat format_;
  Area area_{0, 0, 0, 0};
  int fps_ = 10;
  VideoFrameCallback preview_ = nullptr;
  void* preview_custom_ = nullptr;
  VideoFrameCallback pretreat_ = nullptr;
  void* pretreat_custom_ = nullptr;
};

class CameraDevice final : public LocalVideoDevice<AVCameraDevice> {
 public:
  CameraDevice(std::string id, std::string name, DeviceHost* host, std::unique_ptr<FrameSource> source, int fps)
      : LocalVideoDevice(DEVICE_CAMERA, std::move(id), std::move(name), VIDEO_SRC_TYPE_CAMERA, host,
                         std::move(source)) {
    SetDefaultFps(fps);
  }
};

class ScreenDevice final : public LocalVideoDevice<AVLocalScreenVideoDevice> {
 public:
  ScreenDevice(DeviceHost* host, std::unique_ptr<FrameSource> source)
      : LocalVideoDevice(DEVICE_LOCAL_SCREEN_VIDEO, DEVICE_LOCAL_SCREEN_VIDEO, "Screen", VIDEO_SRC_TYPE_SCREEN, host,
                         std::move(source)) {}
  int SetScreenCaptureParam(int left, int top, int right, int bottom, int fps) override {
    // An empty or inverted rectangle is refused before anything is stored, so the previous area
    // stays in force.
    if (right <= left || bottom <= top) return AV_ERR_INVALID_ARGUMENT;
    SetCaptureArea(left, top, right, bottom, fps);
    return AV_OK;
  }
};

class MediaFileDevice final : public LocalVideoDevice<AVLocalVideoDevice> {
 public:
  // With no source, starting and stopping only announce the state to the host.
  explicit MediaFileDevice(DeviceHost* host)
      : LocalVideoDevice(DEVICE_LOCAL_MEDIA_FILE_VIDEO, DEVICE_LOCAL_MEDIA_FILE_VIDEO, "Media file",
                         VIDEO_SRC_TYPE_MEDIA, host, nullptr) {}
};

}  // namespace av::detail
