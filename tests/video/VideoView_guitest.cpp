// The video view on screen (Xvfb), pixels read back from the X server: each frame format's colours,
// the camera view above the screen view, a real drag that is pulled back inside, F2 held down, and
// screenshots of the class-before picture and of the three views.
#include <X11/keysym.h>
#include <cairo.h>

#include <cmath>
#include <thread>

#include "tests/display/DisplayTestSupport.h"
#include "tests/video/VideoViewFixture.h"

namespace {

using namespace videotest;

// Windows made by the fixture get their GTK widgets only once the backend is in.
const bool kDisplay = displaytest::Backend() != nullptr;

// An image with tightly packed rows: bgr holds width * height * 3 bytes, top row first, with no
// padding between rows.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bgr;
};

// A picture drawn with cairo, as packed B, G, R rows.
Picture Draw(int w, int h, const std::function<void(cairo_t*)>& paint) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  paint(cr);
  cairo_destroy(cr);
  // Cairo requires a flush before the surface memory is read directly, since drawing may still be
  // pending.
  cairo_surface_flush(surface);
  Picture p{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 3)};
  // Cairo may pad its rows, so the source is walked by its stride while the copy is written
  // without gaps.
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // CAIRO_FORMAT_RGB24 keeps a pixel in a native-endian 32-bit word with the top byte unused,
      // so shifting finds the channels whatever the byte order. 0xFF8000 is stored as 00, 80, FF.
      const std::uint32_t px = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
      std::uint8_t* o = &p.bgr[(static_cast<std::size_t>(y) * w + x) * 3];
      o[0] = px & 0xFF;
      o[1] = (px >> 8) & 0xFF;
      o[2] = (px >> 16) & 0xFF;
    }
  cairo_surface_destroy(surface);
  return p;
}

// Takes the colour as 0xRRGGBB and scales each channel to cairo's range of 0 to 1; the red of
// 0xE8A33D becomes 232 / 255, about 0.91.
void Fill(cairo_t* cr, double x, double y, double w, double h, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// Four quadrants and a yellow centre.
Picture Quadrants(int w, int h) {
  return Draw(w, h, [&](cairo_t* cr) {
    Fill(cr, 0, 0, w / 2.0, h / 2.0, 0xFF0000);
    Fill(cr, w / 2.0, 0, w / 2.0, h / 2.0, 0x00FF00);
    Fill(cr, 0, h / 2.0, w / 2.0, h / 2.0, 0x0000FF);
    Fill(cr, w / 2.0, h / 2.0, w / 2.0, h / 2.0, 0xFFFFFF);
    // Painted last, so it covers the point where the quadrants meet. At 320 x 240 it spans x 120
    // to 200 and y 90 to 150.
    Fill(cr, w / 2.0 - w / 8.0, h / 2.0 - h / 8.0, w / 4.0, h / 4.0, 0xFFFF00);
  });
}

// The same picture as I420 (BT.601, limited range).
std::vector<std::uint8_t> ToI420(const Picture& p) {
  const int w = p.width, h = p.height;
  // A full Y plane, then U and V at a quarter of its size each, so width and height must be even.
  // 320 x 240 takes 76800 + 19200 + 19200 = 115200 bytes.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 3 / 2);
  std::uint8_t* yp = out.data();
  std::uint8_t* up = yp + w * h;
  std::uint8_t* vp = up + (w / 2) * (h / 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* c = &p.bgr[(static_cast<std::size_t>(y) * w + x) * 3];
      const int b = c[0], g = c[1], r = c[2];
      // Fixed point with 8 fraction bits; the 128 rounds. Pure red gives (16830 + 128) >> 8 = 66,
      // and with the offset Y = 82.
      yp[y * w + x] = static_cast<std::uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
      // Chroma comes from the top left pixel of each 2 x 2 block, without averaging. The colour
      // edges of the 320 x 240 quadrants lie on even coordinates, so no block there mixes two
      // colours.
      if (y % 2 == 0 && x % 2 == 0) {
        // The sum can be negative before the shift: pure red gives -9562, which shifts to -38 and
        // ends as U = 90.
        up[(y / 2) * (w / 2) + x / 2] = static_cast<std::uint8_t>(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
        vp[(y / 2) * (w / 2) + x / 2] = static_cast<std::uint8_t>(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
      }
    }
  return out;
}

// Puts the fixture's view on a real display and adds what the screen tests share: frame delivery,
// and positions and pixels given in the view's client coordinates.
class VideoViewScreenTest : public VideoViewFixture {
 public:
  void SetUp() override {
    ASSERT_TRUE(kDisplay) << "no X display";
    // Parks the pointer in the corner, away from where an earlier test may have left it.
    displaytest::MovePointer(1, 1);
    VideoViewFixture::SetUp();
    // X maps windows asynchronously; pixels read before the host is on screen would belong to
    // something else.
    ASSERT_TRUE(PumpUntil([&] { return displaytest::IsOnScreen(host.Handle()); }));
    Settle(200);
  }

  // Delivers a frame from another thread, as the SDK does, a few times (the paint lags one frame).
  void Deliver(VideoRender* render, const av::VideoFrame& frame, int times = 4) {
    for (int i = 0; i < times; ++i) {
      // Joining at once keeps the captured references and the frame's pixels valid for the whole
      // SetFrame call. Settle then gives the window's own thread time to paint.
      std::thread([&] { render->SetFrame(&frame); }).join();
      Settle(40);
    }
  }
  // The frame borrows the picture's bytes without copying them, so the Picture must outlive its
  // use. A temporary inside a Deliver call qualifies, as it lasts until that call has returned.
  // The colour format keeps its default, which the tests use for packed B, G, R.
  static av::VideoFrame Packed(const Picture& p) {
    av::VideoFrame f;
    f.desc.width = p.width;
    f.desc.height = p.height;
    f.data = const_cast<std::uint8_t*>(p.bgr.data());
    f.data_size = static_cast<std::uint32_t>(p.bgr.size());
    return f;
  }
  // A point of the video view's client area on the screen.
  static POINT OnScreen(HWND view, int x, int y) {
    POINT p{x, y};
    ClientToScreen(view, &p);
    return p;
  }
  std::uint32_t PixelAt(int x, int y) {
    const POINT p = OnScreen(view.GetHWND(), x, y);
    return displaytest::ScreenPixel(p.x, p.y);
  }
  // Applies the tolerance per channel, not to the packed number: 0x000100 and 0x0000FF differ by 1
  // as integers but by 255 in blue.
  static bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
  }
  RECT Placement(VideoRender* render) {
    RECT rc{};
    GetWindowRect(render->GetSafeHwnd(), &rc);
    // The RECT is passed as two POINTs, so both corners move from screen to client coordinates in
    // one call.
    MapWindowPoints(nullptr, view.GetHWND(), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
  }
  void ShowScreenView() {
    ShowWindow(view.m_screenRender->GetSafeHwnd(), SW_SHOW);
    view.m_screenRender->PlaceAsScreen();
  }
};

TEST_F(VideoViewScreenTest, EachFormatShowsItsColoursAtTheCornersAndTheCentre) {
  ShowScreenView();
  const Picture picture = Quadrants(320, 240);
  const std::vector<std::uint8_t> i420 = ToI420(picture);
  struct Case {
    const char* name;
    av::VideoFrame frame;
    int tolerance;
  };
  // Starts as the packed frame to take over its size; format, data and length are then replaced.
  // It points into i420, which must stay alive through the loop.
  av::VideoFrame planar = Packed(picture);
  planar.desc.color_format = av::COLOR_FORMAT_I420;
  planar.data = const_cast<std::uint8_t*>(i420.data());
  planar.data_size = static_cast<std::uint32_t>(i420.size());
  // RGB24 must come back exactly, while the integer conversion to I420 loses a little, hence 6 per
  // channel.
  for (const Case& c : {Case{"RGB24", Packed(picture), 0}, Case{"I420", planar, 6}}) {
    Deliver(view.m_screenRender.get(), c.frame);
    // Spots are in the 640 x 480 view, to which the 320 x 240 frame is enlarged: 10 pixels in from
    // each corner, and the centre. Five different colours also expose a flipped picture or swapped
    // red and blue.
    const std::pair<POINT, std::uint32_t> spots[] = {{{10, 10}, 0xFF0000},   {{629, 10}, 0x00FF00},
                                                    {{10, 469}, 0x0000FF},   {{629, 469}, 0xFFFFFF},
                                                    {{320, 240}, 0xFFFF00}};
    for (const auto& [at, rgb] : spots) {
      EXPECT_TRUE(PumpUntil([&] { return Near(PixelAt(at.x, at.y), rgb, c.tolerance); }, 2000))
          << c.name << " at " << at.x << "," << at.y << ": " << std::hex << PixelAt(at.x, at.y);
    }
  }
}

TEST_F(VideoViewScreenTest, TheCameraViewSitsAboveTheScreenView) {
  const Picture screen = Draw(640, 480, [](cairo_t* cr) { Fill(cr, 0, 0, 640, 480, 0x0000FF); });
  const Picture camera = Draw(320, 240, [](cairo_t* cr) { Fill(cr, 0, 0, 320, 240, 0xFF0000); });
  VideoRender* remote = view.m_remoteCameraRender.get();
  ShowWindow(remote->GetSafeHwnd(), SW_SHOW);
  remote->PlaceAsCamera();
  ShowScreenView();  // shown after the camera: placed at the bottom all the same
  Deliver(view.m_screenRender.get(), Packed(screen));
  Deliver(remote, Packed(camera));
  // The camera view's top left corner is at 454, 338 and its centre 88 and 66 further on. The next
  // check, 20 pixels left of that corner, must hit the screen view.
  EXPECT_TRUE(PumpUntil([&] { return PixelAt(454 + 88, 338 + 66) == 0xFF0000; }, 2000)) << std::hex << PixelAt(542, 404);
  EXPECT_EQ(PixelAt(454 - 20, 338 + 66), 0x0000FFu);
  // Every later frame keeps the order.
  Deliver(view.m_screenRender.get(), Packed(screen), 2);
  EXPECT_EQ(PixelAt(454 + 88, 338 + 66), 0xFF0000u);
}

TEST_F(VideoViewScreenTest, ACameraViewDraggedOutOfTheVideoViewIsPulledBackInside) {
  VideoRender* remote = view.m_remoteCameraRender.get();
  ShowWindow(remote->GetSafeHwnd(), SW_SHOW);
  remote->PlaceAsCamera();
  Deliver(remote, Packed(Draw(320, 240, [](cairo_t* cr) { Fill(cr, 0, 0, 320, 240, 0xFF0000); })));
  const POINT start = OnScreen(view.GetHWND(), 454 + 88, 338 + 66);
  displaytest::MovePointer(start.x, start.y);
  Settle(50);
  // Pressed at the centre of the camera view once the pointer has arrived; it stays down through
  // both legs of the drag.
  displaytest::Button(1, true);
  Settle(50);
  // Up and left first: the view follows.
  for (int i = 1; i <= 10; ++i) {
    displaytest::MovePointer(start.x - i * 20, start.y - i * 10);
    Settle(20);
  }
  RECT r = Placement(remote);
  // Ten steps of 20 and 10 pixels add up to 200 left and 100 up.
  EXPECT_EQ(r.left, 454 - 200);
  EXPECT_EQ(r.top, 338 - 100);
  // Then far out to the bottom right: pulled back at the edge.
  for (int i = 1; i <= 30; ++i) {
    // Carries on from the end of the first leg. The last step lies 400 right of the start, which
    // would put the left edge at 854 if nothing held the view back.
    displaytest::MovePointer(start.x - 200 + i * 20, start.y - 100 + i * 13);
    Settle(15);
  }
  displaytest::Button(1, false);
  Settle(100);
  r = Placement(remote);
  EXPECT_LE(r.right, 640);
  EXPECT_LE(r.bottom, 480);
  EXPECT_GE(r.left, 0);
  // An unchanged width shows that the view was moved back, not cut off at the edge.
  EXPECT_EQ(r.right - r.left, 176);
  EXPECT_TRUE(PumpUntil([&] { return PixelAt(r.left + 88, r.top + 66) == 0xFF0000; }, 2000));
  // A later frame leaves a dragged view where it is.
  Deliver(remote, Packed(Draw(320, 240, [](cairo_t* cr) { Fill(cr, 0, 0, 320, 240, 0xFF0000); })), 1);
  // Asks for the default place once more; a view that has been dragged must stay where it is.
  remote->PlaceAsCamera();
  EXPECT_EQ(Placement(remote).left, r.left);
}

TEST_F(VideoViewScreenTest, HoldingF2OpensTheMicrophoneOnceAndCountsEachRepeat) {
  EnterClass();
  g_speakMode = 2;
  // Taken after EnterClass, so authority changes on the way into the room do not count.
  const int authorityChanges = control->CallCount(nullptr, Op::ChangeAuthority);
  displaytest::Key(XK_F2, true);
  // Held long enough for the X server's key repeat to send further presses. Their number depends
  // on the repeat delay and rate, so the check below sets a lower bound.
  Settle(900);
  displaytest::Key(XK_F2, false);
  Settle(200);
  // This global outlives the test, so it goes back to 1 before the checks.
  g_speakMode = 1;
  EXPECT_GE(classroom.Count(L"CountF2Press"), 3);
  EXPECT_TRUE(view.m_micOn);
  EXPECT_EQ(classroom.Count(L"SetF2SpeakImage"), 1);
  EXPECT_EQ(control->CallCount(nullptr, Op::ChangeAuthority) - authorityChanges, 1);
}

TEST_F(VideoViewScreenTest, ScreenshotsOfTheClassBeforePictureAndOfTheThreeViews) {
  Settle(300);
  EXPECT_TRUE(displaytest::SaveScreen(std::string(VIDEO_TEST_OUTPUT_DIR) + "video_view_before_class.png"));
  // The class-start picture in the middle: its clock face near white, the view around it dark.
  EXPECT_TRUE(Near(PixelAt(320 + 20, 100 + 112 + 20), 0xF5F7F2, 12)) << std::hex << PixelAt(340, 232);
  EXPECT_EQ(PixelAt(40, 40), 0x1B2230u);

  const Picture slide = Draw(1280, 720, [](cairo_t* cr) {
    Fill(cr, 0, 0, 1280, 720, 0xF4F1E8);
    Fill(cr, 0, 0, 1280, 110, 0x2D6CDF);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 54);
    cairo_move_to(cr, 60, 75);
    cairo_show_text(cr, "第三课  分数的加法");
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    cairo_set_font_size(cr, 64);
    cairo_move_to(cr, 160, 330);
    cairo_show_text(cr, "1/4 + 2/4 = 3/4");
    // Four squares of 130 pixels at steps of 150, three orange and one grey, to match the 3/4
    // above them.
    for (int i = 0; i < 4; ++i) Fill(cr, 160 + i * 150, 420, 130, 130, i < 3 ? 0xE8A33D : 0xD0D0D0);
  });
  const auto person = [](std::uint32_t background, const char* label) {
    return Draw(320, 240, [=](cairo_t* cr) {
      Fill(cr, 0, 0, 320, 240, background);
      cairo_set_source_rgb(cr, 0.98, 0.86, 0.72);
      cairo_arc(cr, 160, 95, 45, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0.25, 0.3, 0.45);
      // With y growing downwards, pi to 2 pi is the upper half of the circle. Its centre at y =
      // 250 lies below the picture, leaving a pair of shoulders that starts at y = 155.
      cairo_arc(cr, 160, 250, 95, M_PI, 2 * M_PI);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
      cairo_set_font_size(cr, 26);
      cairo_move_to(cr, 12, 32);
      cairo_show_text(cr, label);
    });
  };
  const Picture teacher = person(0x5A8F6B, "王老师"), me = person(0x8F5A7A, "我");
  ShowScreenView();
  for (VideoRender* r : {view.m_remoteCameraRender.get(), view.m_ownCameraRender.get()}) {
    ShowWindow(r->GetSafeHwnd(), SW_SHOW);
    r->PlaceAsCamera();
  }
  // The own camera where a student might have dragged it.
  SetWindowPos(view.m_ownCameraRender->GetSafeHwnd(), nullptr, 10, 338, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Deliver(view.m_screenRender.get(), Packed(slide));
  Deliver(view.m_remoteCameraRender.get(), Packed(teacher));
  Deliver(view.m_ownCameraRender.get(), Packed(me));
  Settle(300);
  EXPECT_TRUE(displaytest::SaveScreen(std::string(VIDEO_TEST_OUTPUT_DIR) + "video_view_three_views.png"));
  // A spot of plain background beside the figure. The picture is shown at 0.55 of its size, so 5,
  // 120 is about pixel 9, 218, where the shoulders begin near x = 71.
  EXPECT_TRUE(Near(PixelAt(454 + 5, 338 + 120), 0x5A8F6B, 8)) << std::hex << PixelAt(459, 458);
  EXPECT_TRUE(Near(PixelAt(10 + 5, 338 + 120), 0x8F5A7A, 8)) << std::hex << PixelAt(15, 458);
  EXPECT_TRUE(Near(PixelAt(320, 20), 0x2D6CDF, 8)) << std::hex << PixelAt(320, 20);
}

}  // namespace
