// The screen tools without a screen: the selection model, the layout around a selection, the shared
// region, screenshot names, the program's PNG resources and the dialog manager's closing rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/CPngImage2.h"
#include "dialogs/CScreenSpyDlg.h"
#include "dialogs/ScreenSelection.h"
#include "dialogs/ScreenToolLayout.h"
#include "platform/win32/DialogEx.h"
#include "platform/win32/Resources.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/libloaderapi.h"
#include "platform/win32/windows.h"
#include "tests/chat/ChatTestSupport.h"

namespace {

// Checks the parts of the screen tools that need no display, with coordinates worked out by hand
// on a 1920 x 1080 screen. Drag plays a whole press, move and release on a selection model, and
// ExpectRect compares the resulting edges. The layout tests feed fixed selections to functions
// that place the label, the buttons and the shared region. The remaining tests cover screenshot
// names, embedded PNG resources and a dialog whose close request passes through the message queue.
constexpr SIZE kScreen{1920, 1080};

// On an empty model this draws a new selection. Once one exists, the press decides by its position
// whether the same gesture resizes it, moves it or does nothing.
RECT Drag(ScreenSelection& s, POINT from, POINT to) {
  s.Press(from);
  s.Move(to);
  s.Release(to);
  return s.Normalised();
}

void ExpectRect(const RECT& r, LONG l, LONG t, LONG rr, LONG b) {
  EXPECT_EQ(r.left, l);
  EXPECT_EQ(r.top, t);
  EXPECT_EQ(r.right, rr);
  EXPECT_EQ(r.bottom, b);
}

TEST(ScreenSelectionTest, DrawingNormalisesOnReleaseAndAClickMakesNone) {
  ScreenSelection s(kScreen);
  s.Press(POINT{400, 300});
  s.Move(POINT{100, 120});
  EXPECT_FALSE(s.Empty());  // shown while drawing, inverted
  ExpectRect(s.Normalised(), 100, 120, 400, 300);
  EXPECT_TRUE(s.Release(POINT{100, 120}));
  // After the release even the raw rectangle is in order, so later code need not care in which
  // direction it was drawn.
  ExpectRect(s.Raw(), 100, 120, 400, 300);
  EXPECT_TRUE(s.Done());

  ScreenSelection click(kScreen);
  click.Press(POINT{50, 50});
  EXPECT_FALSE(click.Release(POINT{50, 50}));
  EXPECT_TRUE(click.Empty());
  EXPECT_FALSE(click.Done());

  ScreenSelection flat(kScreen);  // zero height: nothing selected
  // The comma runs the drag first and throws its rectangle away; only Done is tested.
  EXPECT_FALSE((Drag(flat, POINT{10, 10}, POINT{200, 10}), flat.Done()));
  EXPECT_TRUE(flat.Empty());
}

// Each case draws the same base selection and then makes a second gesture. Edges move by the
// distance between grab and target, not to the target itself: grabbing 298 and releasing at 398
// moves the right edge from 300 to 400. Dragging the left handle by -150 would put the left edge
// at -50, so the whole rectangle shifts by 50 and gives 0 to 350.
TEST(ScreenSelectionTest, HandlesAndMovesKeepTheSelectionOnTheScreen) {
  struct Case {
    const char* what;
    POINT grab, to;
    RECT expected;
  };
  // The selection (100, 100)-(300, 200): handles at left - 2, left + w/2 - 2, left + w - 3.
  const Case cases[] = {
      {"move past the left and top edges: stops at 0, size kept", {200, 150}, {50, 0}, {0, 0, 200, 100}},
      {"move past the right edge stops there", {200, 150}, {2000, 150}, {1720, 100, 1920, 200}},
      {"left handle past the left edge: the right edge moves out", {99, 149}, {-51, 149}, {0, 100, 350, 200}},
      {"bottom-right handle grows", {298, 198}, {398, 248}, {100, 100, 400, 250}},
      {"top middle handle", {198, 99}, {198, 59}, {100, 60, 300, 200}},
      {"outside: nothing", {600, 600}, {700, 700}, {100, 100, 300, 200}},
  };
  for (const Case& c : cases) {
    ScreenSelection s(kScreen);
    Drag(s, POINT{100, 100}, POINT{300, 200});
    s.Press(c.grab);
    s.Move(c.to);
    s.Release(c.to);
    const RECT r = s.Normalised();
    EXPECT_TRUE(r.left == c.expected.left && r.top == c.expected.top && r.right == c.expected.right &&
                r.bottom == c.expected.bottom)
        << c.what << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

// Handles are 5 x 5 and numbered from 1, so h[0] is area 1. They overlap the selection and stick
// out of it: (300, 200) is answered by handle 8 and (98, 98), outside the selection, by handle 1.
// Handles must be tested before the inside, or their inner parts would count as a move.
TEST(ScreenSelectionTest, HitAreasRunFromTheBottomRightHandleToTheSelection) {
  ScreenSelection s(kScreen);
  Drag(s, POINT{100, 100}, POINT{300, 200});
  const auto h = s.Handles();
  ExpectRect(h[0], 98, 98, 103, 103);     // 1 top-left
  ExpectRect(h[4], 297, 148, 302, 153);   // 5 right middle
  ExpectRect(h[7], 297, 197, 302, 202);   // 8 bottom-right
  EXPECT_EQ(s.HitArea(POINT{300, 200}), 8);
  EXPECT_EQ(s.HitArea(POINT{98, 98}), 1);
  EXPECT_EQ(s.HitArea(POINT{150, 150}), ScreenSelection::kMove);
  EXPECT_EQ(s.HitArea(POINT{50, 50}), 0);
}

TEST(ScreenToolLayoutTest, LabelAndButtonsMoveInsideAtTheEdges) {
  // The band is 28 high and ends 2 above the selection: 100 - 30 = 70 to 98. With the top at 10 it
  // would start at -20, so it goes 2 below the top edge instead, 12 to 40.
  ExpectRect(ScreenToolLayout::LabelBand(RECT{100, 100, 300, 200}), 102, 70, 200, 98);
  ExpectRect(ScreenToolLayout::LabelBand(RECT{100, 10, 300, 200}), 102, 12, 200, 40);  // at the top: inside
  EXPECT_EQ(ScreenToolLayout::SizeLabel(RECT{100, 10, 300, 200}), L"   200 × 190");

  // The second number is the distance from the selection's right edge to the button's left: 300 -
  // 140 = 160. Buttons start 2 below the selection, so 202 to 233 for a height of 31.
  const std::vector<ToolButtonSpec> spy{{16, 140, 70, 31, 0, 31, 33}, {256, 70, 70, 31, 70, 31, 33}};
  auto below = ScreenToolLayout::Buttons(RECT{100, 100, 300, 200}, spy, 1080);
  ExpectRect(below[0].draw, 160, 202, 230, 233);
  ExpectRect(below[1].hit, 230, 202, 300, 233);
  // bottom + 33 past the monitor's bottom: inside the top edge.
  auto inside = ScreenToolLayout::Buttons(RECT{100, 100, 300, 1050}, spy, 1080);
  ExpectRect(inside[0].draw, 160, 102, 230, 133);
  // The monitor of the selection decides: a second monitor 1440 high below the first keeps them out.
  auto second = ScreenToolLayout::Buttons(RECT{100, 1100, 300, 1200}, spy, 2520);
  ExpectRect(second[1].draw, 230, 1202, 300, 1233);

  const std::vector<ToolButtonSpec> share{{1, 298, 52, 32, 0, 32, 33}, {16, 246, 106, 32, 53, 32, 33},
                                          {256, 140, 140, 32, 159, 32, 34}};
  // 1060 + 33 passes 1080, so the row moves inside, starting at 100 + 2. The hit areas end at 133
  // and 134, matching the last numbers of the specs, 33 and 34, counted from the top edge.
  auto moved = ScreenToolLayout::Buttons(RECT{400, 100, 800, 1060}, share, 1080);
  ExpectRect(moved[0].hit, 502, 102, 554, 133);
  ExpectRect(moved[2].hit, 660, 102, 800, 134);
}

// The region adds 3 left and right, 8 above and 10 below, is then widened to at least 260 x 188,
// and is last pushed back onto the screen. For the bottom-right corner, 1800 - 3 = 1797 plus 260
// would end at 2057, so it moves left to 1660. Only a region larger than the screen loses size.
TEST(ScreenToolLayoutTest, TheSharedRegionHasTheFramesSmallestSizeAndStaysOnTheScreen) {
  struct Case {
    const char* what;
    RECT selection;
    RECT expected;
  };
  const Case cases[] = {
      {"100 wide: 260 x 188 from 3 left and 8 above", {200, 200, 300, 400}, {197, 192, 457, 410}},
      {"300 x 50: wider by 6, and 188 high (not 68)", {200, 200, 500, 250}, {197, 192, 503, 380}},
      {"large: the margins only", {100, 100, 900, 700}, {97, 92, 903, 710}},
      {"at the top-left corner: kept on the screen", {0, 0, 100, 100}, {0, 0, 260, 188}},
      {"at the bottom-right corner: moved back", {1800, 1000, 1920, 1080}, {1660, 892, 1920, 1080}},
      {"the whole screen: cut to it", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
  };
  for (const Case& c : cases) {
    const RECT r = ScreenToolLayout::ShareRegion(c.selection, kScreen);
    EXPECT_TRUE(r.left == c.expected.left && r.top == c.expected.top && r.right == c.expected.right &&
                r.bottom == c.expected.bottom)
        << c.what << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST(ScreenshotNameTest, ATakenNameInTheSameTickGetsANumber) {
  chattest::TempFolder dir;
  const std::wstring folder = Utf8::ToWide(dir.path.string());
  const std::wstring first = CScreenSpyDlg::NextFileName(folder, 1234);
  EXPECT_EQ(first, folder + L"/tempimage1234.png");
  // A name counts as taken once a file with it exists, so the file is written before asking again
  // with the same tick.
  std::ofstream(Utf8::FromWide(first)) << "x";
  const std::wstring second = CScreenSpyDlg::NextFileName(folder, 1234);
  EXPECT_EQ(second, folder + L"/tempimage1234_1.png");
}

TEST(ProgramResourcesTest, PngResourcesComeFromResAndLoadOnce) {
  const HMODULE self = GetModuleHandleW(nullptr);
  for (int id : {135, 136, 137, 257}) {
    HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(id), L"PNG");
    ASSERT_NE(found, nullptr) << id;
    // A null module means the program itself, so both searches must end at the same resource
    // entry.
    EXPECT_EQ(found, FindResourceW(nullptr, MAKEINTRESOURCEW(id), L"PNG"));
    HGLOBAL data = LoadResource(self, found);
    ASSERT_NE(data, nullptr);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(data));
    ASSERT_NE(bytes, nullptr);
    EXPECT_GT(SizeofResource(self, found), 8u);
    // A PNG starts with an 8-byte signature whose second byte is the letter P; the size check
    // above makes sure there is more than that signature.
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_TRUE(FreeResource(data));
    // The first call gives the data back; a repeated one for the same handle reports failure.
    EXPECT_FALSE(FreeResource(data));
  }
  // The four misses differ in one point each: unknown number, other type, a name instead of a
  // number, and a foreign module handle.
  EXPECT_EQ(FindResourceW(self, MAKEINTRESOURCEW(999), L"PNG"), nullptr);
  EXPECT_EQ(FindResourceW(self, MAKEINTRESOURCEW(135), L"BITMAP"), nullptr);
  EXPECT_EQ(FindResourceW(self, L"named", L"PNG"), nullptr);
  EXPECT_EQ(FindResourceW(reinterpret_cast<HMODULE>(0x1234), MAKEINTRESOURCEW(135), L"PNG"), nullptr);

  CPngImage2 shade;
  EXPECT_FALSE(shade.DrawAt(nullptr, 0, 0));  // nothing loaded: nothing drawn
  EXPECT_TRUE(shade.LoadPng(self, MAKEINTRESOURCEW(137)));
  // An image object takes one picture in its life here: the second load is refused and does not
  // replace the first.
  EXPECT_FALSE(shade.LoadPng(self, MAKEINTRESOURCEW(136)));  // holds one already
  CPngImage2 missing;
  EXPECT_FALSE(missing.LoadPng(self, MAKEINTRESOURCEW(998)));
}

class ClosingDialog : public CDialogEx {
 public:
  int cancels = 0;
  bool visibleDuringClose = false;

 protected:
  BOOL OnInitDialog() override { return TRUE; }
  void OnCancel() override {
    ++cancels;
    // Hiding the window is left to the base class, so an override has to pass the call on.
    CDialogEx::OnCancel();
  }
};

TEST(DialogExTest, CloseIsAPostedCancelThatOnlyHides) {
  // The template includes WS_VISIBLE, which is why the dialog is on show right after Create
  // without a further call.
  RegisterDialogTemplate(4711, DialogTemplate{WS_POPUP | WS_VISIBLE, 0, 100, 50});
  ClosingDialog dialog;
  EXPECT_FALSE(dialog.Create(4712, nullptr));  // no such template
  ASSERT_TRUE(dialog.Create(4711, nullptr));
  const HWND hwnd = dialog.GetSafeHwnd();
  EXPECT_TRUE(IsWindowVisible(hwnd));
  // SendMessageW returns only after the message was handled, so a count that is still 0 below
  // proves that the cancel was posted and not called directly.
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindowVisible(hwnd));  // still shown until the posted command is handled
  EXPECT_EQ(dialog.cancels, 0);
  // The loop empties the queue and ends when nothing is left, where GetMessageW would wait for
  // more.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_EQ(dialog.cancels, 1);
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_TRUE(IsWindow(hwnd));  // the window stays with the object
}

}  // namespace
