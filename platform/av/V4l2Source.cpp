/*
 * Captures YUYV frames from a V4L2 device and passes them to the sink as packed B, G, R rows.
 * Start negotiates the format, maps and queues the driver's buffers, turns streaming on and starts
 * the capture thread. Run then takes a filled buffer, converts it into bgr_, calls the sink and
 * queues the buffer again. Stop joins the thread before Close gives up the mappings and the
 * descriptor that Run uses.
 */
#include "platform/av/V4l2Source.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/av/WallClock.h"
#include "platform/win32/ExceptionFilter.h"

namespace av::detail {
namespace {

// A signal can interrupt the call before it is done; only that case is retried, and other errors
// go back to the caller.
int Ioctl(int fd, unsigned long request, void* arg) {
  int r;
  do r = ::ioctl(fd, request, arg);
  while (r < 0 && errno == EINTR);
  return r;
}

std::uint8_t Clamp(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// BT.601 limited range.
void YuyvToBgr(const std::uint8_t* src, int stride, int width, int height, std::uint8_t* dst) {
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* s = src + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x + 1 < width; x += 2, s += 4) {
      // Four bytes hold Y0, U, Y1, V, so two neighbouring pixels share one colour pair.
      const int u = s[1] - 128, v = s[3] - 128;
      for (int k = 0; k < 2; ++k) {
        // Fixed point with 8 fraction bits, where 128 rounds: Y = 235 with neutral colour gives
        // (298 * 219 + 128) >> 8 = 255.
        const int c = 298 * (s[k * 2] - 16);
        *dst++ = Clamp((c + 516 * u + 128) >> 8);
        *dst++ = Clamp((c - 100 * u - 208 * v + 128) >> 8);
        *dst++ = Clamp((c + 409 * v + 128) >> 8);
      }
    }
    // An odd last pixel has no full pair and is skipped, which keeps the next row aligned: width 5
    // writes 12 bytes and steps over 3.
    if (width & 1) dst += 3;
  }
}

}  // namespace

V4l2Source::~V4l2Source() { Stop(); }

bool V4l2Source::Start(const CaptureRequest& request, Sink sink) {
  Stop();
  fd_ = ::open(path_.c_str(), O_RDWR | O_NONBLOCK);
  if (fd_ < 0) return false;
  v4l2_format fmt{};
  fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  fmt.fmt.pix.width = request.width;
  fmt.fmt.pix.height = request.height;
  fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
  fmt.fmt.pix.field = V4L2_FIELD_NONE;
  // The driver may succeed yet substitute another pixel format, which the converter could not
  // read.
  if (Ioctl(fd_, VIDIOC_S_FMT, &fmt) < 0 || fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV) {
    Close();
    return false;
  }
  // The driver may also adjust the size, so frames carry the granted dimensions rather than the
  // requested ones.
  width_ = fmt.fmt.pix.width;
  height_ = fmt.fmt.pix.height;
  stride_ = fmt.fmt.pix.bytesperline;
  v4l2_streamparm parm{};
  parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  parm.parm.capture.timeperframe = {1, static_cast<unsigned>(std::max(1, request.fps))};
  Ioctl(fd_, VIDIOC_S_PARM, &parm);  // a camera that ignores the rate keeps its own

  v4l2_requestbuffers req{};
  req.count = 4;
  req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  req.memory = V4L2_MEMORY_MMAP;
  if (Ioctl(fd_, VIDIOC_REQBUFS, &req) < 0 || req.count < 2) {
    Close();
    return false;
  }
  for (unsigned i = 0; i < req.count; ++i) {
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    buf.index = i;
    if (Ioctl(fd_, VIDIOC_QUERYBUF, &buf) < 0) {
      Close();
      return false;
    }
    void* start = ::mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buf.m.offset);
    if (start == MAP_FAILED) {
      Close();
      return false;
    }
    // Recorded only once mapped, so Close after a failure halfway unmaps exactly what exists. The
    // position equals the driver's buffer index, which Run relies on.
    buffers_.push_back({start, buf.length});
    Ioctl(fd_, VIDIOC_QBUF, &buf);
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (Ioctl(fd_, VIDIOC_STREAMON, &type) < 0) {
    Close();
    return false;
  }
  bgr_.assign(static_cast<std::size_t>(width_) * height_ * 3, 0);
  sink_ = std::move(sink);
  // Set before the thread starts, or Run could see false and end at once.
  running_ = true;
  thread_ = std::thread([this] {
    UseAlternateSignalStack();
    Run();
  });
  return true;
}

void V4l2Source::Stop() {
  running_ = false;
  // Run wakes from poll at least every 200 ms to check the flag, which bounds the wait unless the
  // sink blocks. The sink must not call Stop, as the thread would join itself.
  if (thread_.joinable()) thread_.join();
  Close();
}

void V4l2Source::Close() {
  if (fd_ >= 0) {
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    Ioctl(fd_, VIDIOC_STREAMOFF, &type);
  }
  for (auto& b : buffers_) ::munmap(b.start, b.length);
  buffers_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void V4l2Source::Run() {
  while (running_) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(fd_, VIDIOC_DQBUF, &buf) < 0) continue;
    // A short buffer is not converted: at 640x480 with a stride of 1280, fewer than 614400 bytes
    // skips the frame.
    if (buf.index < buffers_.size() &&
        buf.bytesused >= static_cast<unsigned>(stride_) * static_cast<unsigned>(height_)) {
      YuyvToBgr(static_cast<const std::uint8_t*>(buffers_[buf.index].start), stride_, width_, height_, bgr_.data());
      VideoFrame frame;
      frame.desc.color_format = COLOR_FORMAT_RGB24;
      frame.desc.width = width_;
      frame.desc.height = height_;
      frame.desc.src_type = VIDEO_SRC_TYPE_CAMERA;
      frame.data = bgr_.data();
      frame.data_size = static_cast<std::uint32_t>(bgr_.size());
      frame.time_stamp_us = WallMicros();
      sink_(frame);
    }
    // Queued again only after conversion, since the driver may then overwrite it; skipped frames
    // return too, or the driver would run out of buffers.
    Ioctl(fd_, VIDIOC_QBUF, &buf);
  }
}

}  // namespace av::detail
