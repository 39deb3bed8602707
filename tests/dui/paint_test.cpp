/*
 * Paints the test skin to PNG files, reads them back with cairo and checks the pixels, either
 * against a stored reference image or at single probe points. A TestWindow builds the skin,
 * SaveToPng writes the picture, Pixels loads it, and Near or Channel judges the values. Probe
 * points are computed from the positions of live controls, so they follow the layout. The hue
 * adjustment is static state of CPaintManagerUI, so a test that switches it on has to switch it
 * off again.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DuiTestSupport.h"

using namespace duitest;

namespace {

// Holds one reference to a surface loaded from a PNG. On a missing or unreadable file cairo
// returns an error surface, not null, so the destructor works either way, but ok() must be asked
// before pixels are read.
struct Pixels {
  cairo_surface_t* surface = nullptr;
  explicit Pixels(const std::string& png) : surface(cairo_image_surface_create_from_png(png.c_str())) {}
  ~Pixels() { cairo_surface_destroy(surface); }
  bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface); }
  int height() const { return cairo_image_surface_get_height(surface); }
  // The stride is in bytes and may exceed width * 4, so the row offset is added before the cast.
  // The result has alpha in bits 24 to 31, then red, green and blue; x and y must lie inside the
  // picture.
  uint32_t at(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x];
  }
};

int Channel(uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xFF); }

// Colours compared with a rounding allowance.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected) {
  // Shifts 0, 8 and 16 are blue, green and red; alpha is not compared. The allowance of 3 absorbs
  // rounding such as 0.1 * 255 = 25.5, which may end up as 0x19 or 0x1A.
  for (int shift : {0, 8, 16})
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > 3)
      return ::testing::AssertionFailure() << std::hex << (actual & 0xFFFFFF) << " is not " << expected;
  return ::testing::AssertionSuccess();
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void. The path is returned
// even after a failed save, and the caller's ok() check then stops the test.
std::string PaintTestSkin(const char* file) {
  TestWindow w;
  EXPECT_NE(w.root, nullptr);
  const std::string path = std::string(DUI_TEST_OUTPUT_DIR) + file;
  EXPECT_TRUE(w.pm.SaveToPng(CDuiString::FromUtf8(path.c_str())));
  return path;
}

TEST(Paint, TestSkinMatchesTheReferenceImage) {
  const std::string painted = PaintTestSkin("test_window.png");
  Pixels actual(painted);
  Pixels reference(std::string(DUI_TEST_SOURCE_DIR) + "test_window_reference.png");
  ASSERT_TRUE(actual.ok());
  ASSERT_TRUE(reference.ok()) << "reference image missing; the painted one is " << painted;
  ASSERT_EQ(actual.width(), reference.width());
  ASSERT_EQ(actual.height(), reference.height());
  // Text rendering may differ by a shade between font versions: allow small channel differences
  // and a few differing pixels, not a different picture.
  long off = 0;
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x) {
      const uint32_t a = actual.at(x, y), b = reference.at(x, y);
      for (int shift : {0, 8, 16, 24})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > 24) {
          // The break after the count makes a pixel count once, however many of its four channels
          // differ.
          ++off;
          break;
        }
    }
  const long total = static_cast<long>(actual.width()) * actual.height();
  // The limit is half a percent: of 100000 pixels, fewer than 500 may differ.
  EXPECT_LT(off, total / 200) << off << " of " << total << " pixels differ; see " << painted;
}

TEST(Paint, ProbesOfColoursImagesAndCorners) {
  Pixels p(PaintTestSkin("test_window_probe.png"));
  ASSERT_TRUE(p.ok());
  // The window that was painted is already gone, so a second one from the same skin supplies the
  // control positions.
  TestWindow w;
  auto inside = [&](const wchar_t* name, int dx, int dy) {
    const RECT& rc = w.Find(name)->GetPos();
    return p.at(rc.left + dx, rc.top + dy);
  };
  // The rounded window corner is transparent, the inside is the window colour.
  EXPECT_EQ(Channel(p.at(0, 0), 24), 0);
  // Nine-grid background of the selected tab page: red corner, green edge, blue middle.
  EXPECT_TRUE(Near(inside(L"page1", 2, 2), 0xFF0000));
  // Beyond the 8-pixel corner the top edge shows the green of the picture: 0.8 * 255 = 204 = 0xCC.
  EXPECT_TRUE(Near(inside(L"page1", 30, 2), 0x00CC00));
  const RECT& page = w.Find(L"page1")->GetPos();
  EXPECT_TRUE(Near(p.at(page.right - 3, page.bottom - 3), 0xFF0000)) << "corners keep their size";
  // Progress: the fore image covers 40 % of the bar.
  auto* prog = w.Find(L"prog");
  // Two pixels to either side keep the probes clear of the boundary: a bar 200 wide has its edge
  // at 80 and is probed at 78 and 82.
  const int fore = prog->GetWidth() * 40 / 100;
  EXPECT_TRUE(Near(inside(L"prog", fore - 2, 6), 0x1AB34C));
  EXPECT_TRUE(Near(inside(L"prog", fore + 2, 6), 0xD9D9D9));
  // Masked picture: magenta became transparent, so the control's own colour shows through.
  CControlUI* masked = static_cast<CContainerUI*>(w.Find(L"tiles"))->GetItemAt(3);
  const RECT& m = masked->GetPos();
  EXPECT_TRUE(Near(p.at(m.left + 5, m.top + 5), 0xFFFFC0));
  EXPECT_TRUE(Near(p.at(m.left + 14, m.top + 14), 0x333333));
  // Disabled button shows its disabled image (grey border).
  EXPECT_TRUE(Near(inside(L"btnOff", 0, 0), 0x6B6B6B));
  // Caption gradient runs from the first to the second colour, top to bottom.
  EXPECT_GT(Channel(inside(L"caption", 100, 1), 0), Channel(inside(L"caption", 100, 28), 0));
}

TEST(Paint, HueAdjustmentShiftsColoursAndPictures) {
  TestWindow w;
  // Hue 180 is the neutral setting, so 300 stands for a turn of +120.
  CPaintManagerUI::SetHSL(true, 300, 100, 100);  // +120 degrees: red becomes green
  short h = 0, s = 0, l = 0;
  CPaintManagerUI::GetHSL(&h, &s, &l);
  EXPECT_EQ(h, 300);
  EXPECT_EQ(s, 100);
  EXPECT_TRUE(CPaintManagerUI::IsUseHSL());
  const std::string path = std::string(DUI_TEST_OUTPUT_DIR) + "hsl.png";
  w.pm.SaveToPng(CDuiString::FromUtf8(path.c_str()));
  // Goes back to neutral before the first ASSERT that could leave the test, since the static
  // setting would otherwise tint the tests that follow. The adjusted picture is already on disk.
  CPaintManagerUI::SetHSL(false, 180, 100, 100);
  Pixels p(path);
  ASSERT_TRUE(p.ok());
  const RECT& page = w.Find(L"page1")->GetPos();
  EXPECT_TRUE(Near(p.at(page.left + 2, page.top + 2), 0x00FF00)) << "the picture's red corner";
  const RECT& tile = static_cast<CContainerUI*>(w.Find(L"tiles"))->GetItemAt(0)->GetPos();
  // A turn of 120 degrees moves the red value to green, so E0 60 60 becomes 60 E0 60.
  EXPECT_TRUE(Near(p.at(tile.left + 5, tile.top + 5), 0x60E060)) << "the colour #E06060";
  // Off again: the original colours come back.
  const std::string plain = std::string(DUI_TEST_OUTPUT_DIR) + "hsl_off.png";
  w.pm.SaveToPng(CDuiString::FromUtf8(plain.c_str()));
  Pixels q(plain);
  EXPECT_TRUE(Near(q.at(page.left + 2, page.top + 2), 0xFF0000));
  // Neutral values must return the colour bit for bit, alpha included.
  EXPECT_EQ(CRenderEngine::AdjustColor(0xFF123456, 180, 100, 100), 0xFF123456u);
  EXPECT_EQ(CRenderEngine::AdjustColor(0x80FF0000, 180, 100, 0) & 0xFFFFFFu, 0u) << "lightness 0 is black";
  EXPECT_EQ(CRenderEngine::AdjustColor(0x80FF0000, 180, 100, 0) >> 24, 0x80u) << "alpha is kept";
}

TEST(Paint, StatesChangeWhatIsPainted) {
  TestWindow w;
  auto* ok = w.Find<CButtonUI>(L"btnOK");
  const RECT rc = ok->GetPos();
  auto paint = [&](const char* name) {
    const std::string path = std::string(DUI_TEST_OUTPUT_DIR) + name;
    w.pm.SaveToPng(CDuiString::FromUtf8(path.c_str()));
    return path;
  };
  Pixels normal(paint("state_normal.png"));
  MoveTo(w.pm, rc.right - 3, rc.bottom - 3);
  // Focus goes to the edit field, so the picture shows the button hot but not focused.
  w.pm.SetFocus(w.Find(L"edName"));
  Type(w.pm, L"ab");
  Pixels hot(paint("state_hot.png"));
  ASSERT_TRUE(normal.ok() && hot.ok());
  EXPECT_FALSE(Near(hot.at(rc.right - 5, rc.bottom - 5), normal.at(rc.right - 5, rc.bottom - 5))) << "hot image";
  // The expected value is the fill of btn_hot.png: 0.35, 0.65 and 1.0 times 255 give 59, A6 and
  // FF.
  EXPECT_TRUE(Near(hot.at(rc.right - 5, rc.bottom - 5), 0x59A6FF));
  Send(w.pm, WM_LBUTTONDOWN, MK_LBUTTON, At(rc.right - 3, rc.bottom - 3));
  Pixels pushed(paint("state_pushed.png"));
  EXPECT_TRUE(Near(pushed.at(rc.right - 5, rc.bottom - 5), 0x1A4DB3));
  Send(w.pm, WM_LBUTTONUP, 0, At(rc.right - 3, rc.bottom - 3));
}

}  // namespace

namespace {

// Focused image, hot fore image and disabled text colour, set as the skin sets attributes.
TEST(Paint, FocusedImageHotForeImageAndDisabledTextColour) {
  TestWindow w;
  auto* ok = w.Find<CButtonUI>(L"btnOK");
  ok->SetAttribute(L"focusedimage", L"option_sel.png");
  ok->SetAttribute(L"hotforeimage", L"file='thumb.png' dest='0,0,12,12'");
  auto* off = w.Find<CButtonUI>(L"btnOff");
  off->SetAttribute(L"disabledtextcolor", L"#FFFF0000");
  const RECT rc = ok->GetPos();
  // The counter gives each shot its own file, state_more0.png onwards, so earlier pictures stay
  // available for a look after a failure.
  int shot = 0;
  auto paint = [&] {
    const std::string path = std::string(DUI_TEST_OUTPUT_DIR) + "state_more" + std::to_string(shot++) + ".png";
    w.pm.SaveToPng(CDuiString::FromUtf8(path.c_str()));
    return path;
  };

  w.pm.SetFocus(ok);
  ASSERT_TRUE(ok->IsFocused());
  Pixels focused(paint());
  ASSERT_TRUE(focused.ok());
  EXPECT_TRUE(Near(focused.at(rc.right - 5, rc.bottom - 5), 0xFFD980)) << "focused image";

  MoveTo(w.pm, rc.right - 3, rc.bottom - 3);
  Pixels hot(paint());
  EXPECT_TRUE(Near(hot.at(rc.left + 5, rc.top + 5), 0xE6661A)) << "hot fore image over the hot image";
  // The focus has not been moved away, so this also shows that the hot image wins over the focused
  // one.
  EXPECT_TRUE(Near(hot.at(rc.right - 5, rc.bottom - 5), 0x59A6FF)) << "hot image beside it";

  // The disabled image is grey: only the text can be red.
  const RECT& o = off->GetPos();
  auto hasRed = [&](const Pixels& p) {
    for (int y = o.top; y < o.bottom; ++y)
      for (int x = o.left; x < o.right; ++x) {
        const uint32_t v = p.at(x, y);
        // Grey cannot pass: the disabled image's 0xB3 is above 150 in red, but its green and blue
        // are not below 80.
        if (Channel(v, 16) > 150 && Channel(v, 8) < 80 && Channel(v, 0) < 80) return true;
      }
    return false;
  };
  EXPECT_TRUE(hasRed(hot)) << "disabled text in its colour";
  off->SetAttribute(L"disabledtextcolor", L"#FFA7A6AA");
  // The colour A7 A6 AA has red 167 but green 166, so it fails the test for red. A new shot is
  // needed because the attribute changed after the last one.
  EXPECT_FALSE(hasRed(Pixels(paint())));
}

}  // namespace
