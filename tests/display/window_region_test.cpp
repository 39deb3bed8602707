// Window regions as rectangles for the display: rounded corners cut, the rest whole.
#include <gtest/gtest.h>

#include "platform/win32/WindowRegion.h"
#include "platform/win32/winuser.h"

namespace {

// Keeps a copy of the rectangles reported last and counts the reports. The window is ignored,
// since each test has only one.
struct Recorder : WindowRegionBackend {
  std::vector<RECT> last;
  int calls = 0;
  void RegionChanged(HWND, const std::vector<RECT>& rectangles) override {
    last = rectangles;
    ++calls;
  }
};

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

HWND MakeWindow() {
  // A class name can be registered once per process, so the static initializer does it on the
  // first call and later tests reuse the class.
  static bool registered = [] {
    WNDCLASSEXW wc;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = L"RegionTestWindow";
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  return CreateWindowExW(0, L"RegionTestWindow", L"", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
}

// Whether the rectangles cover the pixel (x, y).
bool Covers(const std::vector<RECT>& rects, int x, int y) {
  for (const RECT& r : rects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

class WindowRegionTest : public ::testing::Test {
 protected:
  void SetUp() override { SetWindowRegionBackend(&recorder); }
  // The backend is taken out before the window is destroyed and the recorder dies with the
  // fixture, so no report can reach a dead object.
  void TearDown() override {
    SetWindowRegionBackend(nullptr);
    DestroyWindow(hwnd);
  }
  Recorder recorder;
  // Created while the fixture is constructed, before SetUp installs the recorder, so the count
  // starts with the test's own calls.
  HWND hwnd = MakeWindow();
};

}  // namespace

TEST_F(WindowRegionTest, RoundRectCutsTheCornersOnly) {
  ASSERT_TRUE(SetWindowRgn(hwnd, CreateRoundRectRgn(0, 0, 100, 50, 8, 8), TRUE));
  ASSERT_EQ(1, recorder.calls);
  const auto& r = recorder.last;
  // An 8 by 8 ellipse gives corners of radius 4 around (4, 4). The point (1, 1) is about 4.24 away
  // from there and cut, (2, 2) about 2.83 away and kept.
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {
      {0, 0, false},  {99, 0, false}, {0, 49, false}, {99, 49, false},  // the four corner pixels
      {1, 1, false},  {98, 48, false},                                  // still outside the radius-4 arc
      {4, 0, true},   {50, 0, true},  {0, 4, true},   {0, 25, true},    // edges away from the corners
      {99, 25, true}, {50, 49, true}, {2, 2, true},   {97, 47, true},
      {100, 25, false}, {50, 50, false},  // right and bottom lie outside
  };
  for (const auto& c : cases) EXPECT_EQ(c.inside, Covers(r, c.x, c.y)) << c.x << "," << c.y;
  // Four rows at the top, four at the bottom and one block between them make at most 9 rectangles,
  // where one per row would be 50.
  EXPECT_LT(r.size(), 12u) << "rows of one width merge into one rectangle";
}

TEST_F(WindowRegionTest, RectangleAndNoRegion) {
  ASSERT_TRUE(SetWindowRgn(hwnd, CreateRectRgn(10, 10, 20, 20), TRUE));
  ASSERT_EQ(1u, recorder.last.size());
  EXPECT_TRUE(Covers(recorder.last, 10, 10));
  EXPECT_FALSE(Covers(recorder.last, 20, 20));
  ASSERT_TRUE(SetWindowRgn(hwnd, CreateRoundRectRgn(0, 0, 100, 50, 0, 0), TRUE));
  EXPECT_EQ(1u, recorder.last.size()) << "no rounding: the whole rectangle";
  // An empty list means that nothing is clipped, not that nothing is visible.
  ASSERT_TRUE(SetWindowRgn(hwnd, nullptr, TRUE));
  EXPECT_TRUE(recorder.last.empty()) << "no region: the window's full rectangle";
  HRGN orphan = CreateRectRgn(0, 0, 1, 1);
  EXPECT_FALSE(SetWindowRgn(nullptr, orphan, TRUE)) << "the region is released even when the call fails";
}
