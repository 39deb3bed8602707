// The display layer under the video renders, on screen: the z-order of sibling child windows,
// dragging a child by its caption inside its parent, repaints asked from other threads, and
// hot keys that are given back.
#include <cairo.h>

#include <atomic>
#include <thread>

#include "platform/win32/CairoDC.h"
#include "tests/display/DisplayTestSupport.h"

using namespace displaytest;

namespace {

// A child that paints itself in one colour and answers the hit test as told.
struct ColourChild : RecordingWindow {
  explicit ColourChild(std::uint32_t rgb) : rgb(rgb) {
    handler = [this](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
      if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        if (cairo_t* cr = CairoOfDC(BeginPaint(h, &ps))) {
          cairo_set_source_rgb(cr, ((this->rgb >> 16) & 0xFF) / 255.0, ((this->rgb >> 8) & 0xFF) / 255.0,
                               (this->rgb & 0xFF) / 255.0);
          cairo_paint(cr);
        }
        EndPaint(h, &ps);
        return 0;
      }
      if (msg == WM_NCHITTEST && hitTest) return hitTest(lp);
      return DefWindowProcW(h, msg, wp, lp);
    };
  }
  std::uint32_t rgb;
  std::function<LRESULT(LPARAM)> hitTest;
};

class ChildWindowsTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ASSERT_NE(parent.Create(WS_POPUP | WS_VISIBLE, RECT{200, 200, 840, 680}), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(parent.hwnd); }));
  }
  static void Repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }
  ColourChild parent{0x202020};
};

constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

TEST_F(ChildWindowsTest, SiblingChildrenShowInTheirZOrder) {
  ColourChild a(kRed), b(kBlue);
  ASSERT_NE(a.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 210}, parent.hwnd), nullptr);
  ASSERT_NE(b.Create(WS_CHILD | WS_VISIBLE, RECT{110, 110, 310, 310}, parent.hwnd), nullptr);
  const auto overlap = [] { return ScreenPixel(200 + 160, 200 + 160); };
  struct Step {
    HWND window;
    HWND after;
    std::uint32_t shown;
  };
  for (const Step s : {Step{a.hwnd, HWND_TOP, kRed}, Step{b.hwnd, HWND_TOP, kBlue}, Step{b.hwnd, HWND_BOTTOM, kRed},
                       Step{a.hwnd, HWND_BOTTOM, kBlue}}) {
    SetWindowPos(s.window, s.after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(PumpUntil([&] { return overlap() == s.shown; }, 2000)) << std::hex << overlap() << " want " << s.shown;
  }
  // An order given while hidden holds once shown.
  ShowWindow(a.hwnd, SW_HIDE);
  SetWindowPos(a.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ShowWindow(a.hwnd, SW_SHOW);
  EXPECT_TRUE(PumpUntil([&] { return overlap() == kRed; }, 2000)) << std::hex << overlap();
}

TEST_F(ChildWindowsTest, ACaptionDragMovesTheChildInsideItsParentUntilTheHitTestLetsGo) {
  ColourChild child(kRed);
  ASSERT_NE(child.Create(WS_CHILD | WS_VISIBLE, RECT{100, 100, 276, 232}, parent.hwnd), nullptr);
  Settle();
  // Caption while the child's left edge stays left of x = 300 in the parent.
  child.hitTest = [&](LPARAM) -> LRESULT {
    POINT p{0, 0};
    MapWindowPoints(child.hwnd, parent.hwnd, &p, 1);
    return p.x <= 300 ? HTCAPTION : HTCLIENT;
  };
  RECT before{};
  GetWindowRect(parent.hwnd, &before);
  MovePointer(200 + 150, 200 + 150);
  Settle(50);
  Button(1, true);
  Settle(50);
  for (int step = 1; step <= 10; ++step) {
    MovePointer(200 + 150 + step * 10, 200 + 150 + step * 5);
    Settle(30);
  }
  // Moved with the pointer: 100 right, 50 down; the top-level stayed.
  POINT at{0, 0};
  MapWindowPoints(child.hwnd, parent.hwnd, &at, 1);
  EXPECT_EQ(at.x, 200);
  EXPECT_EQ(at.y, 150);
  RECT after{};
  GetWindowRect(parent.hwnd, &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  // Past x = 300 the hit test answers HTCLIENT and the drag ends there.
  for (int step = 1; step <= 20; ++step) {
    MovePointer(200 + 250 + step * 10, 200 + 200);
    Settle(20);
  }
  Button(1, false);
  Settle();
  at = POINT{0, 0};
  MapWindowPoints(child.hwnd, parent.hwnd, &at, 1);
  EXPECT_GT(at.x, 300);
  EXPECT_LE(at.x, 320);
  EXPECT_EQ(child.Count(WM_LBUTTONUP), 1);  // the drag had ended: an ordinary release
  // The pixels followed.
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(200 + at.x + 20, 200 + at.y + 20) == kRed; }, 2000));
  // A drag released while under way takes the release, as the move loop does.
  child.hitTest = [](LPARAM) -> LRESULT { return HTCAPTION; };
  MovePointer(200 + at.x + 20, 200 + at.y + 20);
  Settle(50);
  Button(1, true);
  Settle(50);
  MovePointer(200 + at.x - 20, 200 + at.y + 20);
  Settle(50);
  Button(1, false);
  Settle();
  POINT last{0, 0};
  MapWindowPoints(child.hwnd, parent.hwnd, &last, 1);
  EXPECT_EQ(last.x, at.x - 40);
  EXPECT_EQ(child.Count(WM_LBUTTONUP), 1);
}

TEST_F(ChildWindowsTest, ARepaintAskedFromAnotherThreadNeverWaits) {
  ColourChild child(kRed);
  ASSERT_NE(child.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 110}, parent.hwnd), nullptr);
  Settle();
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) InvalidateRect(child.hwnd, nullptr, TRUE);
    done = true;
  });
  // This thread handles nothing meanwhile: the worker must finish by itself.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(done);
  worker.join();
  child.rgb = kBlue;
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(200 + 50, 200 + 50) == kBlue; }, 2000));
}

TEST_F(ChildWindowsTest, AnUnregisteredHotKeyIsGivenBack) {
  ASSERT_TRUE(RegisterHotKey(parent.hwnd, 0xC123, 0, VK_F2));
  Tap(XK_F2);
  EXPECT_TRUE(PumpUntil([&] { return parent.Count(WM_HOTKEY) == 1; }, 2000));
  ASSERT_TRUE(UnregisterHotKey(parent.hwnd, 0xC123));
  Tap(XK_F2);
  Settle(300);
  EXPECT_EQ(parent.Count(WM_HOTKEY), 1);
  EXPECT_FALSE(UnregisterHotKey(parent.hwnd, 0xC123));
}

}  // namespace
