// The video render without a display: frame intake, the one-paint lag, the canvas and its colours,
// refused frames, the drag clamp, and that frame threads never wait for the window's thread.
#include "media/av/VideoRender.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "media/av/I420ToBgr.h"
#include "tests/video/VideoTestSupport.h"

namespace {

// Feeds VideoRender with frames built in memory and reads the painted pixels back from cairo
// surfaces, first without a window and then as the child of a host window. A paint also moves the
// render's buffers on one step, so many tests paint once to a null context and check the paint
// after it. In the window tests the calling thread matters: a frame set on the window's thread is
// painted at once, one from another thread only asks for a repaint. The program folder is set here
// before any test runs, and the log lines are later counted in it.
const std::string kFolder = [] {
  const std::string folder = videotest::MakeProgramFolder("[Config]\r\nAvBackend=loopback\r\n");
  avtest::UseProgramFolder(folder);
  return folder;
}();

using Bgr = std::array<std::uint8_t, 3>;

// Bytes stand in the order blue, green, red, so red has its full value last.
constexpr Bgr kRed{0x00, 0x00, 0xFF};
constexpr Bgr kGreen{0x00, 0xFF, 0x00};
constexpr Bgr kBlue{0xFF, 0x00, 0x00};
constexpr Bgr kBlack{0, 0, 0};
// What a render shows before it has any picture, distinct from the black of an empty frame buffer.
constexpr Bgr kGrey{0x60, 0x60, 0x60};

// Keeps the pixels together with the frame that points at them. Moving it leaves the vector's
// memory where it is, so returning one by value is fine; a copy's frame would still point into the
// source's data.
struct Frame {
  std::vector<std::uint8_t> data;
  av::VideoFrame frame;
};

// A packed frame; pixel(x, y) gives the colour of each pixel.
Frame Packed(int w, int h, const std::function<Bgr(int, int)>& pixel) {
  Frame f;
  f.data.resize(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Bgr c = pixel(x, y);
      // Rows follow each other without padding: at width 320, pixel (2, 1) starts at byte (320 +
      // 2) * 3 = 966.
      std::copy(c.begin(), c.end(), f.data.begin() + (static_cast<std::size_t>(y) * w + x) * 3);
    }
  f.frame.desc.width = w;
  f.frame.desc.height = h;
  f.frame.desc.color_format = av::COLOR_FORMAT_RGB24;
  f.frame.data = f.data.data();
  f.frame.data_size = static_cast<std::uint32_t>(f.data.size());
  return f;
}

Frame Uniform(int w, int h, Bgr c) {
  return Packed(w, h, [c](int, int) { return c; });
}

// An image surface the render paints into, read back as B, G, R.
class Surface {
 public:
  // The context is made from the surface, so surface_ has to stay declared before cr_.
  Surface(int w, int h) : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), cr_(cairo_create(surface_)) {
    cairo_set_source_rgb(cr_, 1, 0, 1);  // magenta: what the render did not cover
    cairo_paint(cr_);
  }
  ~Surface() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  cairo_t* cr() const { return cr_; }
  Bgr At(int x, int y) const {
    // Pending drawing has to reach the memory before the pixels are read directly.
    cairo_surface_flush(surface_);
    const auto* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    // The stride counts bytes, so the row is found before the cast to 32-bit pixels. Blue is in
    // the lowest byte: 0xF08010 gives {0x10, 0x80, 0xF0}.
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p >> 16)};
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// The colour the render paints next, at the centre of a w x h window.
Bgr PaintCentre(VideoRender& render, int w = 176, int h = 132) {
  // Each call is a real paint and moves the buffers on, so two calls in a row can give different
  // colours. The surface is new each time, and magenta comes back if nothing was painted.
  Surface s(w, h);
  render.PaintTo(s.cr(), w, h);
  return s.At(w / 2, h / 2);
}

TEST(VideoRenderFrames, ANewSizeShowsGreyThenBlackThenTheFramesOneBehind) {
  VideoRender render;  // no window: paints run only when the test calls them
  render.Init(176, 132, av::COLOR_FORMAT_RGB24);
  EXPECT_EQ(PaintCentre(render), kGrey);

  const Frame a = Uniform(320, 240, kRed), b = Uniform(320, 240, kGreen), c = Uniform(320, 240, kBlue);
  render.SetFrame(&a.frame);  // a new size: its pixels are not taken
  EXPECT_EQ(PaintCentre(render), kGrey);
  render.SetFrame(&b.frame);
  // The second frame is already in, but the paint still shows the buffer from before it, which is
  // black.
  EXPECT_EQ(PaintCentre(render), kBlack);
  render.SetFrame(&c.frame);
  // The green frame was handed over before the previous paint and appears only now, with the blue
  // one waiting behind it.
  EXPECT_EQ(PaintCentre(render), kGreen);
  EXPECT_EQ(PaintCentre(render), kBlue);  // a repaint catches up

  const VideoRender::State state = render.GetState();
  EXPECT_EQ(state.frameWidth, 320);
  EXPECT_EQ(state.frameHeight, 240);
  // The length follows the frame, 230400 bytes, and no longer the 176 x 132 given to Init.
  EXPECT_EQ(state.frameLength, 320u * 240 * 3);

  // Clear: grey again, the identifier gone.
  render.SetIdentifier("teacher1");
  render.Clear();
  EXPECT_EQ(render.GetIdentifier(), "");
  EXPECT_EQ(PaintCentre(render), kGrey);
  // Clear starts the sequence over: one grey paint, then the emptied buffer.
  EXPECT_EQ(PaintCentre(render), kBlack);
}

TEST(VideoRenderFrames, ALandscapeFrameFillsTheRender) {
  VideoRender render;
  render.Init(320, 240, av::COLOR_FORMAT_RGB24);
  const Frame f = Uniform(320, 240, kBlue);
  // Two rounds bring the blue frame to the front. A null context draws nothing but still moves the
  // buffers on.
  for (int i = 0; i < 2; ++i) {
    render.SetFrame(&f.frame);
    render.PaintTo(nullptr, 176, 132);
  }
  Surface s(176, 132);
  render.PaintTo(s.cr(), 176, 132);
  // The four corners and the centre show that the frame is stretched over the whole window with no
  // margin.
  for (auto [x, y] : {std::pair{0, 0}, {175, 0}, {0, 131}, {175, 131}, {88, 66}}) EXPECT_EQ(s.At(x, y), kBlue) << x << "," << y;
}

TEST(VideoRenderFrames, APortraitFrameIsCentredOnAFourByThreeCanvasWithBlackMargins) {
  struct Case {
    int w, h, canvasW;
  };
  // The canvas width is 4/3 of the height, raised to a multiple of 4: height 320 gives 426 and so
  // 428, 480 gives exactly 640, and 481 gives 641 and so 644.
  for (const Case c : {Case{240, 320, 428}, Case{360, 480, 640}, Case{360, 481, 644}}) {
    VideoRender render;
    render.Init(c.w, c.h, av::COLOR_FORMAT_RGB24);
    const Frame f = Uniform(c.w, c.h, kGreen);
    render.SetFrame(&f.frame);
    // Uses up the grey first paint, so that the next one shows the frame.
    render.PaintTo(nullptr, 176, 132);
    Surface s(c.canvasW, c.h);  // painted 1:1, the canvas shows as it is
    render.PaintTo(s.cr(), c.canvasW, c.h);
    EXPECT_EQ(render.GetState().canvasWidth, c.canvasW) << c.w << "x" << c.h;
    EXPECT_EQ(render.GetState().canvasHeight, c.h);
    // For 240 x 320 the margin is (428 - 240) / 2 = 94, so the samples at 92 and 96 lie on either
    // side of the picture's left edge.
    const int left = (c.canvasW - c.w) / 2;
    EXPECT_EQ(s.At(2, c.h / 2), kBlack);
    EXPECT_EQ(s.At(left - 2, c.h / 2), kBlack);
    EXPECT_EQ(s.At(left + 2, c.h / 2), kGreen);
    EXPECT_EQ(s.At(c.canvasW / 2, 0), kGreen);
    EXPECT_EQ(s.At(left + c.w + 2, c.h / 2), kBlack);
  }
}

// Rows of an odd width are packed; the paint must not shear them (889 x 3 is no multiple of 4).
TEST(VideoRenderFrames, RowsOfAnOddWidthAreNotSheared) {
  // A row is 2667 bytes and the next multiple of 4 is 2668. Reading the rows as aligned would slip
  // one byte per row, 299 bytes or about 100 pixels by the last.
  const int w = 889, h = 300;
  // Stripes are 7 pixels wide, and the x values sampled below each lie in the middle of one: 444
  // is 63 * 7 + 3.
  const auto stripe = [](int x, int) { return (x / 7) % 2 ? kRed : kBlue; };
  VideoRender render;
  render.Init(w, h, av::COLOR_FORMAT_RGB24);
  const Frame f = Packed(w, h, stripe);
  render.SetFrame(&f.frame);
  render.PaintTo(nullptr, w, h);
  Surface s(w, h);
  render.PaintTo(s.cr(), w, h);
  for (int y : {0, 150, 299})
    for (int x : {3, 10, 444, 451, 885}) EXPECT_EQ(s.At(x, y), stripe(x, y)) << x << "," << y;
}

TEST(VideoRenderFrames, BytesAreBlueGreenRed) {
  VideoRender render;
  render.Init(4, 4, av::COLOR_FORMAT_RGB24);
  // Three different values, so that any swap of channels shows.
  const Frame f = Uniform(4, 4, Bgr{0x10, 0x80, 0xF0});
  render.SetFrame(&f.frame);
  render.PaintTo(nullptr, 4, 4);
  Surface s(4, 4);
  render.PaintTo(s.cr(), 4, 4);
  cairo_surface_flush(cairo_get_target(s.cr()));
  const auto* row = cairo_image_surface_get_data(cairo_get_target(s.cr()));
  // Reads the raw pixel instead of using At, so the check does not depend on the helper's own byte
  // order. The mask drops the top byte, which this surface format leaves unused.
  EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(row)[0] & 0xFFFFFFu, 0xF08010u);
}

TEST(VideoRenderFrames, I420FramesAreTakenAsBgr) {
  struct Case {
    std::uint8_t y, u, v;
    Bgr expected;
  };
  // The values are in video range: Y 16 is black and 235 is white, with U and V at 128 for no
  // colour.
  const Case cases[] = {
      {81, 90, 240, kRed}, {145, 54, 34, kGreen}, {41, 240, 110, kBlue}, {235, 128, 128, {255, 255, 255}}, {16, 128, 128, kBlack},
  };
  for (const Case& c : cases) {
    const int w = 4, h = 2;
    // A full Y plane, then U and V at half the width and height: 8 + 2 + 2 = 12 bytes for 4 x 2.
    std::vector<std::uint8_t> i420(w * h + 2 * (w / 2) * (h / 2));
    std::fill(i420.begin(), i420.begin() + w * h, c.y);
    std::fill(i420.begin() + w * h, i420.begin() + w * h + (w / 2) * (h / 2), c.u);
    std::fill(i420.begin() + w * h + (w / 2) * (h / 2), i420.end(), c.v);
    VideoRender render;
    render.Init(w, h, av::COLOR_FORMAT_RGB24);
    av::VideoFrame frame;
    frame.desc = {av::COLOR_FORMAT_I420, w, h, 0, av::VIDEO_SRC_TYPE_CAMERA};
    frame.data = i420.data();
    frame.data_size = static_cast<std::uint32_t>(i420.size());
    render.SetFrame(&frame);
    render.PaintTo(nullptr, w, h);
    Surface s(w, h);
    render.PaintTo(s.cr(), w, h);
    const Bgr got = s.At(1, 1);
    // A difference of 2 per channel is allowed for rounding in the conversion.
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(got[i], c.expected[i], 2) << "Y " << int(c.y) << " channel " << i;
  }
}

TEST(VideoRenderFrames, BadFramesAreRefusedWithOneLogLinePerBadStream) {
  struct Case {
    const char* name;
    int w, h, format;
    std::int64_t size;  // -1: what the size needs
  };
  const Case cases[] = {
      {"zero width", 0, 240, av::COLOR_FORMAT_RGB24, 0},
      {"too high", 320, 8193, av::COLOR_FORMAT_RGB24, -1},
      {"negative", -320, 240, av::COLOR_FORMAT_RGB24, 1000},
      {"short data", 320, 240, av::COLOR_FORMAT_RGB24, 320 * 240 * 3 - 1},
      {"odd I420", 321, 240, av::COLOR_FORMAT_I420, 321 * 240 * 3 / 2},
      {"short I420", 320, 240, av::COLOR_FORMAT_I420, 320 * 240},
      {"other format", 320, 240, 5, 320 * 240 * 3},
  };
  // Compared as a difference, since the log may already hold such lines.
  const int before = videotest::LogLinesContaining(kFolder, "VideoRender: frame refused");
  VideoRender render;
  render.Init(176, 132, av::COLOR_FORMAT_RGB24);
  // Large enough for the biggest case, 320 x 8193, so the frame's description alone decides the
  // refusal.
  std::vector<std::uint8_t> data(8193u * 320 * 3, 7);
  for (const Case& c : cases) {
    av::VideoFrame frame;
    frame.desc = {c.format, c.w, c.h, 0, av::VIDEO_SRC_TYPE_CAMERA};
    frame.data = data.data();
    frame.data_size = static_cast<std::uint32_t>(c.size >= 0 ? c.size : std::int64_t{c.w} * c.h * 3);
    // Given twice, so that a repeat of the same bad frame is covered by the single log line too.
    render.SetFrame(&frame);
    render.SetFrame(&frame);
    const VideoRender::State state = render.GetState();
    // A refused frame leaves the size from Init in place, even where its own size is valid and
    // only the data is short.
    EXPECT_EQ(state.frameWidth, 176) << c.name;
    EXPECT_EQ(state.frameLength, 176u * 132 * 3) << c.name;
  }
  // One line for the whole bad run; a good frame ends it, the next bad one logs again.
  EXPECT_EQ(videotest::LogLinesContaining(kFolder, "VideoRender: frame refused"), before + 1);
  const Frame good = Uniform(176, 132, kRed);
  render.SetFrame(&good.frame);
  // Copies the description and the pointer, not the pixels; good still owns them. Three bytes less
  // is one pixel short.
  av::VideoFrame bad = good.frame;
  bad.data_size -= 3;
  render.SetFrame(&bad);
  EXPECT_EQ(videotest::LogLinesContaining(kFolder, "VideoRender: frame refused"), before + 2);
}

TEST(VideoRenderFrames, AZeroSizeWindowPaintsNothing) {
  VideoRender render;
  render.Init(176, 132, av::COLOR_FORMAT_RGB24);
  Surface s(8, 8);
  render.PaintTo(s.cr(), 0, 0);
  render.PaintTo(s.cr(), 0, 132);
  // Still the magenta of the untouched surface.
  EXPECT_EQ(s.At(4, 4), (Bgr{0xFF, 0x00, 0xFF}));
  // Had either call counted as a paint, black would come next instead of grey.
  EXPECT_EQ(PaintCentre(render), kGrey);  // the buffers did not move either
}

TEST(VideoRenderDrag, AViewOutsideTheVideoViewIsPulledBack) {
  // The view is 640 x 480 but does not start at 0, 0, so a result that ignored its corner would
  // show up.
  const RECT view{100, 100, 740, 580};
  struct Case {
    const char* name;
    POINT at;  // the render's corner
    bool moved;
    POINT expected;
  };
  const Case cases[] = {
      {"inside", {300, 300}, false, {}},
      {"touching the bottom right", {740 - 176, 580 - 132}, false, {}},
      {"left", {60, 300}, true, {100, 300}},
      {"above", {300, 40}, true, {300, 100}},
      {"right", {700, 300}, true, {740 - 176, 300}},
      {"below", {300, 560}, true, {300, 580 - 132}},
      {"top left corner", {-50, -50}, true, {100, 100}},
      {"bottom right corner", {900, 900}, true, {740 - 176, 580 - 132}},
  };
  for (const Case& c : cases) {
    // In the "right" case the render spans 700 to 876, past the view's edge at 740, so its corner
    // goes to 740 - 176 = 564 and y stays 300.
    const RECT render{c.at.x, c.at.y, c.at.x + 176, c.at.y + 132};
    POINT to{-1, -1};
    EXPECT_EQ(VideoRender::PullInside(render, view, to), c.moved) << c.name;
    // The target point is looked at only when a move is reported.
    if (c.moved) {
      EXPECT_EQ(to.x, c.expected.x) << c.name;
      EXPECT_EQ(to.y, c.expected.y) << c.name;
    }
  }
}

// ---- With a window on the model --------------------------------------------------------------------

class VideoRenderWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(render.Create(host.Handle(), RECT{0, 0, 176, 132}, WS_CHILD | WS_VISIBLE, 0));
    render.Init(176, 132, av::COLOR_FORMAT_RGB24);
    render.SetViewKind(1);
    // Handles the messages from creation first, so that a test's starting paint count is settled.
    Pump();
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  // Declared before the render, so the child is destroyed while its parent window still exists.
  videotest::HostWindow host;
  VideoRender render;
};

TEST_F(VideoRenderWindowTest, AnEmptyFrameCausesNoRepaint) {
  const int paints = render.PaintCount();
  std::vector<std::uint8_t> data(16);
  av::VideoFrame empty;
  empty.desc.width = 176;
  empty.desc.height = 132;
  empty.data = data.data();
  // The pointer and the size are valid here and only the length is zero; the null frame after it
  // is the other empty form.
  empty.data_size = 0;
  render.SetFrame(&empty);
  render.SetFrame(nullptr);
  Pump();
  EXPECT_EQ(render.PaintCount(), paints);
  const Frame f = Uniform(176, 132, kRed);
  render.SetFrame(&f.frame);  // on the window's thread: painted at once
  // Nothing is pumped between the two calls, so the paint must have happened inside SetFrame.
  EXPECT_EQ(render.PaintCount(), paints + 1);
}

// A frame thread hands over and goes on; the repaint and the placement wait for the window's
// thread, which here is busy until the worker has finished.
TEST_F(VideoRenderWindowTest, FrameThreadsNeverWaitForTheWindow) {
  ::SetWindowPos(host.Handle(), nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER);
  const int paints = render.PaintCount();
  const Frame f = Uniform(176, 132, kRed);
  std::thread worker([&] {
    for (int i = 0; i < 50; ++i) {
      render.SetFrame(&f.frame);
      render.PlaceAsCamera();
    }
    render.Clear();
  });
  worker.join();  // would hang if any call waited for this (not pumping) thread
  // The worker has finished and nothing has been painted, so no paint ran on its thread.
  EXPECT_EQ(render.PaintCount(), paints);
  const auto corner = [&] {
    POINT p{0, 0};
    MapWindowPoints(render.GetSafeHwnd(), host.Handle(), &p, 1);
    return p;
  };
  // The placement is still waiting as well: the window has not left its first position.
  EXPECT_EQ(corner().x, 0);
  Pump();
  EXPECT_GE(render.PaintCount(), paints + 1);
  EXPECT_LE(render.PaintCount(), paints + 2);  // fifty frames, one repaint request
  // 186 and 142 are the render's 176 and 132 plus a margin of 10, which puts the corner at 454,
  // 338.
  EXPECT_EQ(corner().x, 640 - 186);
  EXPECT_EQ(corner().y, 480 - 142);
}

TEST_F(VideoRenderWindowTest, ACameraViewTheUserMovedKeepsItsPlace) {
  ::SetWindowPos(host.Handle(), nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER);
  render.PlaceAsCamera();
  ::SetWindowPos(render.GetSafeHwnd(), nullptr, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // dragged
  // The second request must not undo the move; otherwise the corner would be back at 454, 338.
  render.PlaceAsCamera();
  RECT rc{};
  GetWindowRect(render.GetSafeHwnd(), &rc);
  POINT corner{rc.left, rc.top};
  // The window's rectangle is in screen coordinates, while the expected place is relative to the
  // host.
  ScreenToClient(host.Handle(), &corner);
  EXPECT_EQ(corner.x, 20);
  EXPECT_EQ(corner.y, 30);
}

TEST_F(VideoRenderWindowTest, TheHitTestPullsADraggedCameraBackInside) {
  // Half out to the right of the video view, then a hit test where nothing was pressed.
  ::SetWindowPos(render.GetSafeHwnd(), nullptr, 640 - 88, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT host_rc{};
  GetWindowRect(host.Handle(), &host_rc);
  // The hit test takes screen coordinates. The point at 600, 150 lies on the render both before
  // the pull, when it starts at x = 552, and after it, at 464.
  const LPARAM at = MAKELPARAM(host_rc.left + 600, host_rc.top + 150);
  // This hit test pulls the window back and so does not answer with the caption, which would start
  // a drag.
  EXPECT_NE(SendMessageW(render.GetSafeHwnd(), WM_NCHITTEST, 0, at), HTCAPTION);
  RECT rc{};
  GetWindowRect(render.GetSafeHwnd(), &rc);
  EXPECT_EQ(rc.right, host_rc.right);
  // Only x was outside, so the height in the view stays as it was.
  EXPECT_EQ(rc.top, host_rc.top + 100);
  // Inside now: the next hit test drags.
  EXPECT_EQ(SendMessageW(render.GetSafeHwnd(), WM_NCHITTEST, 0, at), HTCAPTION);
  // The screen view never drags.
  render.SetViewKind(2);
  EXPECT_EQ(SendMessageW(render.GetSafeHwnd(), WM_NCHITTEST, 0, at), HTCLIENT);
}

}  // namespace
