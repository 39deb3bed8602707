// Screen video: the asked rectangle of the X11 root window (of $DISPLAY), clipped to the screen,
// grabbed at the asked rate on a connection of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/av/FrameSource.h"
#include "platform/av/PacedThread.h"

typedef struct _XDisplay Display;
struct _XImage;

namespace av::detail {

class X11ScreenSource final : public FrameSource {
 public:
  X11ScreenSource() = default;
  ~X11ScreenSource() override;
  bool Start(const CaptureRequest& request, Sink sink) override;
  void Stop() override;

 private:
  bool Grab();
  void Convert(struct _XImage* image);
  void Close();

  Display* display_ = nullptr;
  unsigned long root_ = 0;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  Sink sink_;
  std::vector<std::uint8_t> bgr_;
  PacedThread thread_;
};

}  // namespace av::detail
