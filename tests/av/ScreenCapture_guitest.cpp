// X11 screen capture (under Xvfb): the asked rectangle at the asked rate, with the screen's pixels.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "tests/av/SdkTestClient.h"

// Last: Xlib's macros (None, Bool, ...) would break the headers above.
#include <X11/Xlib.h>

namespace {

using namespace avtest;

const std::string kFolder = [] {
  const std::string folder = MakeProgramFolder("[Config]\r\nAvBackend=local\r\n", false);
  UseProgramFolder(folder);
  return folder;
}();

// A red window at (100, 80), 200 x 150, mapped on the display.
struct RedWindow {
  RedWindow() {
    display = XOpenDisplay(nullptr);
    if (!display) return;
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attrs{};
    attrs.override_redirect = True;  // no window manager moves it
    attrs.background_pixel = 0xFF0000;
    window = XCreateWindow(display, RootWindow(display, screen), 100, 80, 200, 150, 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWOverrideRedirect | CWBackPixel, &attrs);
    XMapRaised(display, window);
    XSync(display, False);
  }
  ~RedWindow() {
    if (!display) return;
    XDestroyWindow(display, window);
    XCloseDisplay(display);
  }
  Display* display = nullptr;
  Window window = 0;
};

TEST(ScreenCapture, GrabsTheAskedRectangleAtTheAskedRate) {
  RedWindow red;
  if (!red.display) GTEST_SKIP() << "no X display";
  av::AVContext* context = StartContext("screen-test");
  ASSERT_NE(context, nullptr);
  auto* video = context->GetVideoDeviceMgr();
  auto* screen = static_cast<av::AVLocalScreenVideoDevice*>(video->GetDeviceById(av::DEVICE_LOCAL_SCREEN_VIDEO));
  ASSERT_NE(screen, nullptr);
  FrameCollector frames;
  screen->SetPreviewCallback(&FrameCollector::Callback, &frames);
  // From (50, 50) to (370, 290): the red window's corner lies at (50, 30) inside the capture.
  ASSERT_EQ(av::AV_OK, screen->SetScreenCaptureParam(50, 50, 370, 290, 10));
  ASSERT_EQ(av::AV_OK, video->SelectInputDevice(av::DEVICE_LOCAL_SCREEN_VIDEO, true));
  ASSERT_TRUE(WaitUntil([&] { return frames.Count() >= 12; }, std::chrono::seconds(5)));
  ASSERT_EQ(av::AV_OK, video->SelectInputDevice(av::DEVICE_LOCAL_SCREEN_VIDEO, false));

  std::vector<std::uint8_t> pixels;
  const av::VideoFrame last = frames.Last(&pixels);
  ASSERT_EQ(320, last.desc.width);
  ASSERT_EQ(240, last.desc.height);
  EXPECT_EQ(av::VIDEO_SRC_TYPE_SCREEN, last.desc.src_type);
  ASSERT_EQ(320u * 240u * 3u, pixels.size());
  auto pixel = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * 320 + x) * 3;
    return std::array<int, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  EXPECT_EQ((std::array<int, 3>{0, 0, 255}), pixel(60, 40));  // B, G, R inside the red window
  EXPECT_NE((std::array<int, 3>{0, 0, 255}), pixel(10, 10));  // outside it
  const double rate = MedianRate(frames.Arrivals());
  EXPECT_LE(rate, 11.5);
  EXPECT_GE(rate, 10.0 - kRateShortfall);
  if (const char* dir = std::getenv("VEKO_AV_SNAPSHOT_DIR")) WritePpm(std::string(dir) + "/screen.ppm", pixels, 320, 240);
  context->Destroy();
}

TEST(ScreenCapture, ARectangleOutsideTheScreenIsRefused) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  av::AVContext* context = StartContext("screen-test-2");
  ASSERT_NE(context, nullptr);
  auto* video = context->GetVideoDeviceMgr();
  auto* screen = static_cast<av::AVLocalScreenVideoDevice*>(video->GetDeviceById(av::DEVICE_LOCAL_SCREEN_VIDEO));
  EXPECT_EQ(av::AV_ERR_INVALID_ARGUMENT, screen->SetScreenCaptureParam(10, 10, 10, 20, 10));
  ASSERT_EQ(av::AV_OK, screen->SetScreenCaptureParam(50000, 50000, 50100, 50100, 10));
  RecordingDelegate unused;
  // The device cannot start: the operation reports a failure and the device stays off.
  ASSERT_EQ(av::AV_OK, video->SelectInputDevice(av::DEVICE_LOCAL_SCREEN_VIDEO, true));
  EXPECT_FALSE(screen->IsEnabled());
  context->Destroy();
}

}  // namespace
