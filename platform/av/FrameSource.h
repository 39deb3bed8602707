// A producer of local video: the test-pattern camera, a V4L2 camera or the X11 screen.
#pragma once

#include <functional>
#include <string>

#include "platform/av/AvTypes.h"

namespace av::detail {

struct CaptureRequest {
  int width = 640;
  int height = 480;
  int fps = 10;
  int left = 0;  // screen capture origin
  int top = 0;
  std::string label;  // drawn by the test pattern
};

class FrameSource {
 public:
  using Sink = std::function<void(VideoFrame& frame)>;
  virtual ~FrameSource() = default;
  // Frames go to the sink on the source's own thread until Stop returns.
  virtual bool Start(const CaptureRequest& request, Sink sink) = 0;
  virtual void Stop() = 0;
};

}  // namespace av::detail
