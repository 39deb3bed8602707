// Screen video: the asked rectangle of the X11 root window (of $DISPLAY), clipped to the screen,
// grabbed at the asked rate on a connection of its own. Frames come through shared memory
// (MIT-SHM) when the server offers it, through the plain image request otherwise.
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

  // Tests and benchmarks: whether frames come through shared memory.
  bool UsesSharedMemory() const { return shm_image_ != nullptr; }

 private:
  bool Grab();
  // An X request for a rectangle beyond the screen is an error that ends the process: the
  // screen's size is followed from the root window's configure events.
  void FollowScreenSize();
  bool AttachSharedMemory();
  void DetachSharedMemory();
  void Convert(struct _XImage* image);
  void Close();

  Display* display_ = nullptr;
  unsigned long root_ = 0;
  int screen_width_ = 0, screen_height_ = 0;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  struct _XImage* shm_image_ = nullptr;
  struct SharedSegment;
  SharedSegment* shm_ = nullptr;
  Sink sink_;
  std::vector<std::uint8_t> bgr_;
  PacedThread thread_;
};

}  // namespace av::detail
