#include "platform/av/X11ScreenSource.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>

#include "platform/av/WallClock.h"

namespace av::detail {
namespace {

int MaskShift(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

X11ScreenSource::~X11ScreenSource() { Stop(); }

bool X11ScreenSource::Start(const CaptureRequest& request, Sink sink) {
  Stop();
  display_ = XOpenDisplay(nullptr);
  if (!display_) return false;
  const int screen = DefaultScreen(display_);
  root_ = RootWindow(display_, screen);
  const int sw = DisplayWidth(display_, screen);
  const int sh = DisplayHeight(display_, screen);
  left_ = std::clamp(request.left, 0, sw);
  top_ = std::clamp(request.top, 0, sh);
  width_ = std::min(request.left + request.width, sw) - left_;
  height_ = std::min(request.top + request.height, sh) - top_;
  if (width_ <= 0 || height_ <= 0) {
    Close();
    return false;
  }
  sink_ = std::move(sink);
  bgr_.assign(static_cast<std::size_t>(width_) * height_ * 3, 0);
  thread_.Start(request.fps, [this] { return Grab(); });
  return true;
}

void X11ScreenSource::Stop() {
  thread_.Stop();
  Close();
}

void X11ScreenSource::Convert(XImage* image) {
  std::uint8_t* out = bgr_.data();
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
        out[0] = static_cast<std::uint8_t>(bm ? ((p >> bs) & bm) * 255 / bm : 0);
        out[1] = static_cast<std::uint8_t>(gm ? ((p >> gs) & gm) * 255 / gm : 0);
        out[2] = static_cast<std::uint8_t>(rm ? ((p >> rs) & rm) * 255 / rm : 0);
      }
    }
  }
}

void X11ScreenSource::Close() {
  if (display_) XCloseDisplay(display_);
  display_ = nullptr;
}

bool X11ScreenSource::Grab() {
  // A rectangle beyond the screen is an X error that ends the process: check the size first.
  Window root;
  int x, y;
  unsigned int sw = 0, sh = 0, border, depth;
  XImage* image = nullptr;
  if (XGetGeometry(display_, root_, &root, &x, &y, &sw, &sh, &border, &depth) &&
      left_ + width_ <= static_cast<int>(sw) && top_ + height_ <= static_cast<int>(sh))
    image = XGetImage(display_, root_, left_, top_, width_, height_, AllPlanes, ZPixmap);
  if (!image) {
    std::fill(bgr_.begin(), bgr_.end(), 0);  // black while the screen is smaller than the rectangle
  } else {
    Convert(image);
    XDestroyImage(image);
  }
  VideoFrame frame;
  frame.desc.color_format = COLOR_FORMAT_RGB24;
  frame.desc.width = width_;
  frame.desc.height = height_;
  frame.desc.src_type = VIDEO_SRC_TYPE_SCREEN;
  frame.data = bgr_.data();
  frame.data_size = static_cast<std::uint32_t>(bgr_.size());
  frame.time_stamp_us = WallMicros();
  sink_(frame);
  return true;
}

}  // namespace av::detail
