// Devices of the audio/video SDK. A device is found through its manager by id or by type and
// index; it lives as long as its manager, or until the manager reports it gone.
#pragma once

#include <string>

#include "platform/av/AvTypes.h"

namespace av {

// Called on an SDK thread with each frame of a video device.
using VideoFrameCallback = void (*)(VideoFrame* frame, void* custom);

class AVDevice {
 public:
  virtual ~AVDevice() = default;
  virtual std::string GetId() const = 0;
  virtual std::string GetType() const = 0;
  virtual DeviceInfo GetInfo() const = 0;
  virtual bool IsEnabled() const = 0;
};

class AVMicDevice : public AVDevice {
 public:
  virtual int SetVolume(int volume) = 0;  // 0..100
  virtual int GetVolume() const = 0;
  // Input level 0..100 of the last captured block; 0 while disabled.
  virtual int GetDynamicVolume() const = 0;
};

class AVPlayerDevice : public AVDevice {
 public:
  virtual int SetVolume(int volume) = 0;
  virtual int GetVolume() const = 0;
};

class AVAccompanyDevice : public AVDevice {
 public:
  virtual int SetSource(const std::string& player_path, const std::string& media_file_path, int source_type) = 0;
  virtual int SetVolume(int volume) = 0;
  virtual int GetVolume() const = 0;
};

// Camera, local screen and local media-file video: captured frames go to the preview callback.
class AVLocalVideoDevice : public AVDevice {
 public:
  virtual int SetPreviewParam(const VideoFormat& format) = 0;
  virtual int SetPreviewCallback(VideoFrameCallback callback, void* custom) = 0;
  // Called with each captured frame before it is sent; may change the pixels in place.
  virtual int SetPreTreatmentCallback(VideoFrameCallback callback, void* custom) = 0;
};

class AVCameraDevice : public AVLocalVideoDevice {};

class AVLocalScreenVideoDevice : public AVLocalVideoDevice {
 public:
  // Screen rectangle in pixels, right and bottom exclusive; frame rate 1..30.
  virtual int SetScreenCaptureParam(int left, int top, int right, int bottom, int fps) = 0;
};

// Remote camera, screen and media-file video: frames of the requested views of the room.
class AVRemoteVideoDevice : public AVDevice {
 public:
  virtual int SetRenderParam(const VideoFormat& format) = 0;
  virtual int SetRenderCallback(VideoFrameCallback callback, void* custom) = 0;
};

}  // namespace av
