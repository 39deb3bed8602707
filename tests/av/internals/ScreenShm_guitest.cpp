// Screen capture through shared memory (MIT-SHM, which Xvfb offers), with the screen's pixels.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/av/X11ScreenSource.h"

// Last: Xlib's macros (None, Bool, ...) would break the headers above.
#include <X11/Xlib.h>

namespace {

using namespace av::detail;

// Puts a plain green window on the X display, captures the screen area around it and checks one
// pixel inside it. The capture callback copies each frame into a shared buffer and counts it,
// while the test thread polls the count, stops the source and then reads the last copy. The mutex
// guards the buffer and the atomic counter carries the progress. Without a display the test is
// skipped.
TEST(ScreenShm, GrabsThroughSharedMemory) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) GTEST_SKIP() << "no X display";
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attrs{};
  attrs.override_redirect = True;
  attrs.background_pixel = 0x00FF00;
  Window window = XCreateWindow(display, RootWindow(display, screen), 300, 200, 100, 100, 0, CopyFromParent,
                                InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attrs);
  XMapRaised(display, window);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  X11ScreenSource source;
  std::mutex mutex;
  std::vector<std::uint8_t> last;
  std::atomic<int> frames{0};
  CaptureRequest request;
  // The area reaches 50 pixels past the window on each side, so screen (350, 250) becomes (100,
  // 100) in the frame.
  request.left = 250;
  request.top = 150;
  request.width = 200;
  request.height = 200;
  request.fps = 30;
  ASSERT_TRUE(source.Start(request, [&](av::VideoFrame& frame) {
    std::lock_guard lock(mutex);
    last.assign(frame.data, frame.data + frame.data_size);
    ++frames;
  }));
  EXPECT_TRUE(source.UsesSharedMemory());
  // Waits at most 200 * 10 ms = 2 s; three frames at 30 fps need about 0.1 s.
  for (int i = 0; i < 200 && frames < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  source.Stop();
  ASSERT_GE(frames.load(), 3);
  std::lock_guard lock(mutex);
  // Rows are taken as packed, 200 pixels of 3 bytes: (100, 100) starts at byte (100 * 200 + 100) *
  // 3 = 60300.
  const auto pixel = [&](int x, int y) { return &last[(static_cast<std::size_t>(y) * 200 + x) * 3]; };
  // The green window's middle (B, G, R) at (350, 250) of the screen.
  EXPECT_EQ(0, pixel(100, 100)[0]);
  EXPECT_EQ(255, pixel(100, 100)[1]);
  EXPECT_EQ(0, pixel(100, 100)[2]);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
}

}  // namespace
