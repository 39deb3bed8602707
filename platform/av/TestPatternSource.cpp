/*
 * Draws a synthetic camera picture with cairo and hands it to the caller's sink as packed B, G, R
 * rows. Start sizes one surface and one byte buffer, then a paced thread runs Render, which draws
 * on the surface and packs the pixels into that buffer. Both are reused from frame to frame, so
 * they may be replaced only while the thread is stopped.
 */
#include "platform/av/TestPatternSource.h"

#include "platform/av/WallClock.h"

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace av::detail {
namespace {

// Cairo's RGB24 pixels are 32-bit 0x00RRGGBB words, that is B, G, R, pad in memory.
void PackBgr(const std::uint8_t* src, int stride, int width, int height, std::uint8_t* dst) {
  for (int y = 0; y < height; ++y) {
    // Rows are located by stride, not width * 4, so padding at a row's end never reaches the
    // packed output.
    const std::uint8_t* s = src + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x, s += 4, dst += 3) {
      dst[0] = s[0];
      dst[1] = s[1];
      dst[2] = s[2];
    }
  }
}

}  // namespace

TestPatternSource::~TestPatternSource() { Stop(); }

bool TestPatternSource::Start(const CaptureRequest& request, Sink sink) {
  Stop();
  // At the upper limit a frame takes 8192 * 8192 * 3 = 201326592 bytes, which still fits the
  // 32-bit data_size.
  if (request.width <= 0 || request.height <= 0 || request.width > 8192 || request.height > 8192) return false;
  request_ = request;
  sink_ = std::move(sink);
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, request.width, request.height);
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    Release();
    return false;
  }
  bgr_.assign(static_cast<std::size_t>(request.width) * request.height * 3, 0);
  index_ = 0;
  thread_.Start(request.fps, [this] {
    // The frame points into bgr_, which the next call overwrites, so a sink must copy pixels it
    // wants to keep longer.
    Render(index_++, bgr_.data());
    VideoFrame frame;
    frame.desc.color_format = COLOR_FORMAT_RGB24;
    frame.desc.width = request_.width;
    frame.desc.height = request_.height;
    frame.desc.src_type = VIDEO_SRC_TYPE_CAMERA;
    frame.data = bgr_.data();
    frame.data_size = static_cast<std::uint32_t>(bgr_.size());
    frame.time_stamp_us = WallMicros();
    sink_(frame);
    return true;
  });
  return true;
}

void TestPatternSource::Stop() {
  // The thread goes first because Render draws on the surface that Release destroys.
  thread_.Stop();
  Release();
}

void TestPatternSource::Release() {
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = nullptr;
}

void TestPatternSource::Render(std::uint64_t index, std::uint8_t* bgr) {
  const int w = request_.width;
  const int h = request_.height;
  cairo_t* cr = cairo_create(surface_);

  // Eight colour bars sliding to the right, so a frozen picture is easy to see.
  static const double bars[8][3] = {{1, 1, 1}, {1, 1, 0}, {0, 1, 1}, {0, 1, 0},
                                    {1, 0, 1}, {1, 0, 0}, {0, 0, 1}, {0.1, 0.1, 0.1}};
  const double barWidth = w / 8.0;
  // The bars move four pixels a frame and wrap at the width: 640 pixels repeat after 160 frames.
  const double shift = static_cast<double>((index * 4) % static_cast<std::uint64_t>(w));
  for (int i = -1; i < 8; ++i) {
    const auto& c = bars[(i + 8) % 8];
    cairo_set_source_rgb(cr, c[0] * 0.8, c[1] * 0.8, c[2] * 0.8);
    // A copy one picture width to the left fills the gap the slide opens: at width 640 and shift
    // 40, bar 7 starts at 600 and its copy at -40. The extra pixel covers seams between bars of
    // fractional width.
    cairo_rectangle(cr, shift + i * barWidth - (shift > 0 ? w : 0), 0, barWidth + 1, h);
    cairo_rectangle(cr, shift + i * barWidth, 0, barWidth + 1, h);
    cairo_fill(cr);
  }

  // A block bouncing between the edges.
  const double side = h / 6.0;
  const double span_x = w - side, span_y = h - side;
  const double t = static_cast<double>(index);
  auto bounce = [](double v, double span) {
    // A picture no wider than the block leaves no room to move, and fmod needs a non-zero divisor.
    if (span <= 0) return 0.0;
    const double m = std::fmod(v, 2 * span);
    // The second half of the period runs backwards: with a span of 560, a distance of 700 gives
    // 1120 - 700 = 420.
    return m < span ? m : 2 * span - m;
  };
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, bounce(t * 7, span_x), bounce(t * 5, span_y), side, side);
  cairo_fill(cr);

  // Identifier on top, clock and frame number below, on dark bands.
  const double font = std::max(10.0, h / 14.0);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, font);
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  const int millis =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  char clock[64];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d.%03d  #%llu", tm.tm_hour, tm.tm_min, tm.tm_sec, millis,
                static_cast<unsigned long long>(index));
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  cairo_rectangle(cr, 0, 0, w, font * 1.5);
  cairo_rectangle(cr, 0, h - font * 1.5, w, font * 1.5);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_move_to(cr, font * 0.4, font * 1.1);
  cairo_show_text(cr, request_.label.empty() ? "camera" : request_.label.c_str());
  cairo_move_to(cr, font * 0.4, h - font * 0.4);
  cairo_show_text(cr, clock);
  cairo_destroy(cr);

  // Cairo requires a flush before the surface's memory is read directly.
  cairo_surface_flush(surface_);
  PackBgr(cairo_image_surface_get_data(surface_), cairo_image_surface_get_stride(surface_), w, h, bgr);
}

}  // namespace av::detail
