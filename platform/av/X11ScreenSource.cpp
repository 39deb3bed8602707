/*
 * Grabs a rectangle of the X11 root window at a paced rate and delivers it as packed B, G, R rows.
 * Start opens a connection, clips the rectangle and tries to set up shared memory; the paced
 * thread then runs Grab, which follows the screen size, fetches an image, converts it and calls
 * the sink. Without shared memory Grab falls back to XGetImage. Stop ends the thread before Close
 * releases the image and the connection it uses.
 */
#include "platform/av/X11ScreenSource.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>

#include "platform/av/WallClock.h"

namespace av::detail {
namespace {

// Counts the zero bits below the mask: 0xFF00 gives 8. An empty mask gives 0 instead of looping
// forever.
int MaskShift(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Errors of the shared-memory attach (a server that cannot reach our segment) are caught for our
// connection only; any other connection's go on to the handler that was there.
thread_local Display* t_trapped = nullptr;
thread_local bool t_failed = false;
XErrorHandler g_previous = nullptr;

// Returning at all matters here: Xlib's default handler would end the process on a failed attach.
int TrapError(Display* display, XErrorEvent* event) {
  if (display == t_trapped) {
    t_failed = true;
    return 0;
  }
  return g_previous ? g_previous(display, event) : 0;
}

}  // namespace

struct X11ScreenSource::SharedSegment {
  XShmSegmentInfo info{};
};

X11ScreenSource::~X11ScreenSource() { Stop(); }

bool X11ScreenSource::Start(const CaptureRequest& request, Sink sink) {
  Stop();
  display_ = XOpenDisplay(nullptr);
  if (!display_) return false;
  const int screen = DefaultScreen(display_);
  root_ = RootWindow(display_, screen);
  screen_width_ = DisplayWidth(display_, screen);
  screen_height_ = DisplayHeight(display_, screen);
  // Makes the server send the ConfigureNotify events that FollowScreenSize reads.
  XSelectInput(display_, root_, StructureNotifyMask);
  left_ = std::clamp(request.left, 0, screen_width_);
  top_ = std::clamp(request.top, 0, screen_height_);
  // The right edge comes from the unclipped request, so a part cut off on the left also shortens
  // the width: left -100 and width 800 on a 1920 screen give left_ 0 and width_ 700.
  width_ = std::min(request.left + request.width, screen_width_) - left_;
  height_ = std::min(request.top + request.height, screen_height_) - top_;
  if (width_ <= 0 || height_ <= 0) {
    Close();
    return false;
  }
  // The result may be ignored: on failure shm_image_ stays null, and Grab takes the plain path.
  AttachSharedMemory();
  sink_ = std::move(sink);
  bgr_.assign(static_cast<std::size_t>(width_) * height_ * 3, 0);
  thread_.Start(request.fps, [this] { return Grab(); });
  return true;
}

bool X11ScreenSource::AttachSharedMemory() {
  int major = 0, minor = 0;
  Bool pixmaps = False;
  if (!XShmQueryVersion(display_, &major, &minor, &pixmaps)) return false;
  const int screen = DefaultScreen(display_);
  auto* segment = new SharedSegment;
  XImage* image = XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
                                  nullptr, &segment->info, width_, height_);
  if (!image) {
    delete segment;
    return false;
  }
  // Sized from the image's own row length, which can include padding.
  segment->info.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * image->height,
                               IPC_CREAT | 0600);
  if (segment->info.shmid < 0) {
    XDestroyImage(image);
    delete segment;
    return false;
  }
  segment->info.shmaddr = image->data = static_cast<char*>(shmat(segment->info.shmid, nullptr, 0));
  segment->info.readOnly = False;
  bool attached = segment->info.shmaddr != reinterpret_cast<char*>(-1);
  if (attached) {
    // Flushes out errors of earlier requests first, so they reach the old handler and are not
    // taken for a failed attach.
    XSync(display_, False);
    t_trapped = display_;
    t_failed = false;
    g_previous = XSetErrorHandler(&TrapError);
    attached = XShmAttach(display_, &segment->info);
    // XShmAttach only queues a request; this waits for the server's verdict while the trap is
    // still in place.
    XSync(display_, False);
    XSetErrorHandler(g_previous);
    t_trapped = nullptr;
    attached = attached && !t_failed;
  }
  // Freed by the system once both sides let go.
  shmctl(segment->info.shmid, IPC_RMID, nullptr);
  if (!attached) {
    if (segment->info.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment->info.shmaddr);
    // XDestroyImage would otherwise call free on memory that came from shmat.
    image->data = nullptr;
    XDestroyImage(image);
    delete segment;
    return false;
  }
  shm_image_ = image;
  shm_ = segment;
  return true;
}

void X11ScreenSource::DetachSharedMemory() {
  if (!shm_) return;
  XShmDetach(display_, &shm_->info);
  // Waits until the server has handled the detach before the segment is unmapped here.
  XSync(display_, False);
  shmdt(shm_->info.shmaddr);
  shm_image_->data = nullptr;
  XDestroyImage(shm_image_);
  shm_image_ = nullptr;
  delete shm_;
  shm_ = nullptr;
}

void X11ScreenSource::Stop() {
  thread_.Stop();
  Close();
}

void X11ScreenSource::FollowScreenSize() {
  // XNextEvent blocks on an empty queue, so it is called only while events are pending. Draining
  // them all leaves the newest size in place.
  while (XPending(display_)) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == ConfigureNotify && event.xconfigure.window == static_cast<Window>(root_)) {
      screen_width_ = event.xconfigure.width;
      screen_height_ = event.xconfigure.height;
    }
  }
}

void X11ScreenSource::Convert(XImage* image) {
  std::uint8_t* out = bgr_.data();
  // The common layout already holds B, G, R, pad in memory, so bytes are copied without the
  // per-pixel XGetPixel call.
  if (image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
      image->blue_mask == 0xFF && image->byte_order == LSBFirst) {
    for (int y = 0; y < height_; ++y) {
      const auto* s = reinterpret_cast<const std::uint8_t*>(image->data) + static_cast<std::size_t>(y) * image->bytes_per_line;
      for (int x = 0; x < width_; ++x, s += 4, out += 3) {
        out[0] = s[0];
        out[1] = s[1];
        out[2] = s[2];
      }
    }
  } else {
    const int rs = MaskShift(image->red_mask), gs = MaskShift(image->green_mask), bs = MaskShift(image->blue_mask);
    const unsigned long rm = image->red_mask >> rs, gm = image->green_mask >> gs, bm = image->blue_mask >> bs;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x, out += 3) {
        const unsigned long p = XGetPixel(image, x, y);
        // Scales a channel of any depth to 0..255: a 5-bit value of 16 gives 16 * 255 / 31 = 131.
        // A zero mask yields 0 and avoids dividing by zero.
        out[0] = static_cast<std::uint8_t>(bm ? ((p >> bs) & bm) * 255 / bm : 0);
        out[1] = static_cast<std::uint8_t>(gm ? ((p >> gs) & gm) * 255 / gm : 0);
        out[2] = static_cast<std::uint8_t>(rm ? ((p >> rs) & rm) * 255 / rm : 0);
      }
    }
  }
}

void X11ScreenSource::Close() {
  if (display_) {
    // Detaching sends a request, so it must come before the connection closes.
    DetachSharedMemory();
    XCloseDisplay(display_);
  }
  display_ = nullptr;
}

bool X11ScreenSource::Grab() {
  // The size must be current before the bounds check below decides whether to ask the server for
  // the rectangle.
  FollowScreenSize();
  bool grabbed = false;
  if (left_ + width_ <= screen_width_ && top_ + height_ <= screen_height_) {
    if (shm_image_) {
      grabbed = XShmGetImage(display_, root_, shm_image_, left_, top_, AllPlanes);
      if (grabbed) Convert(shm_image_);
    } else if (XImage* image = XGetImage(display_, root_, left_, top_, width_, height_, AllPlanes, ZPixmap)) {
      Convert(image);
      XDestroyImage(image);
      grabbed = true;
    }
  }
  if (!grabbed) std::fill(bgr_.begin(), bgr_.end(), 0);  // black while the screen is smaller than the rectangle
  VideoFrame frame;
  frame.desc.color_format = COLOR_FORMAT_RGB24;
  frame.desc.width = width_;
  frame.desc.height = height_;
  frame.desc.src_type = VIDEO_SRC_TYPE_SCREEN;
  frame.data = bgr_.data();
  frame.data_size = static_cast<std::uint32_t>(bgr_.size());
  frame.time_stamp_us = WallMicros();
  // Sent even when nothing was grabbed, so the sink keeps getting frames of unchanged size.
  sink_(frame);
  return true;
}

}  // namespace av::detail
