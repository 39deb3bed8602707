// The off-screen path without a display: pixel conversions, what a paint uploads, popup fitting
// and the clicks the window counts.
#include <gtest/gtest.h>

#include "shell/browser/OsrRenderer.h"
#include "shell/browser/OsrWindowWin.h"
#include "shell/browser/UtilWin.h"

using namespace client;

namespace {

// As plain numbers, a mismatch prints all four values.
std::vector<int> Fields(const CefRect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

// Rounding goes towards minus infinity and not towards zero: -3 / 2 is -1.5 and becomes -2, where
// an integer cast would give -1.
TEST(OsrRenderer, PixelConversionsRoundDown) {
  EXPECT_EQ(ToDevicePixels(72, 1.25f), 90);
  EXPECT_EQ(ToDevicePixels(24, 1.5f), 36);
  EXPECT_EQ(ToLogicalPixels(99, 2.0f), 49);
  EXPECT_EQ(ToLogicalPixels(-3, 2.0f), -2);
}

TEST(OsrRenderer, AViewPaintReplacesTheTextureOnlyWhenItMust) {
  struct Case {
    int oldW, oldH, w, h;
    CefRenderHandler::RectList dirty;
    size_t uploads;
    bool whole;
  };
  // A changed view size forces one whole upload, even for a 10x10 dirty area, because the old
  // texture has the wrong size. At equal size each dirty rectangle is uploaded in its order,
  // unless one covers the view; 500x399 misses a row and stays partial.
  const Case cases[] = {
      {500, 400, 500, 400, {CefRect(0, 0, 500, 400)}, 1, true},
      {500, 400, 500, 400, {CefRect(0, 0, 10, 10), CefRect(20, 20, 5, 5)}, 2, false},
      {500, 400, 600, 400, {CefRect(0, 0, 10, 10)}, 1, true},
      {500, 400, 500, 400, {CefRect(0, 0, 500, 399)}, 1, false},
  };
  for (const Case& c : cases) {
    const auto uploads = OsrRenderer::PlanViewUpload(c.oldW, c.oldH, c.w, c.h, c.dirty);
    ASSERT_EQ(uploads.size(), c.uploads);
    EXPECT_EQ(uploads[0].whole, c.whole);
    if (!c.whole)
      for (size_t i = 0; i < uploads.size(); ++i) EXPECT_EQ(Fields(uploads[i].rect), Fields(c.dirty[i]));
  }
}

// A popup past the right edge moves left: 450 + 100 is 50 over 500, so x becomes 400. One wider
// than the view starts at 0, and its upload is cut from 600 to 500.
TEST(OsrRenderer, PopupsAreFittedIntoTheViewAndCutToIt) {
  EXPECT_EQ(Fields(OsrRenderer::FitIntoView(CefRect(450, 10, 100, 50), 500, 400)), (std::vector<int>{400, 10, 100, 50}));
  EXPECT_EQ(Fields(OsrRenderer::FitIntoView(CefRect(-5, -5, 100, 50), 500, 400)), (std::vector<int>{0, 0, 100, 50}));
  const CefRect wide = OsrRenderer::FitIntoView(CefRect(30, 0, 600, 50), 500, 400);
  EXPECT_EQ(wide.x, 0);
  EXPECT_EQ(Fields(OsrRenderer::PopupUploadRect(wide, 600, 50, 500, 400)), (std::vector<int>{0, 0, 500, 50}));
  EXPECT_EQ(OsrRenderer::PopupUploadRect(CefRect(0, 0, 0, 0), 600, 50, 500, 400).width, 0);

  OsrRenderer renderer{OsrRendererSettings()};
  renderer.OnPopupSize(CefRect(0, 0, -1, 10));
  EXPECT_EQ(renderer.PopupRect().width, 0) << "no size, no popup";
}

// A click continues the series only with the same button, near the previous spot and soon after
// it. The right click breaks the series for the left button too, so the next left click is 1
// again.
TEST(OsrWindow, QuickClicksAtOneSpotCountUpAndAnotherButtonStartsAgain) {
  ClickCounter clicks;
  EXPECT_EQ(clicks.Down(10, 10, 0, 1000), 1);
  EXPECT_EQ(clicks.Down(11, 10, 0, 1100), 2);
  EXPECT_EQ(clicks.Down(11, 11, 0, 1200), 3);
  EXPECT_EQ(clicks.Down(11, 11, 2, 1300), 1) << "a right click";
  EXPECT_EQ(clicks.Down(11, 11, 0, 1400), 1);
  EXPECT_EQ(clicks.Down(30, 11, 0, 1500), 1) << "too far";
  EXPECT_EQ(clicks.Down(30, 11, 0, 2500), 1) << "too late";
  // Only 100 after the last press, so the distance and not the time ends the series.
  clicks.CancelIfStale(90, 90, 2600, true);
  EXPECT_EQ(clicks.Count(), 0) << "a move away resets";
}
