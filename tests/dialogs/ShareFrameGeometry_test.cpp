/*
 * Checks the share frame's geometry with fixed rectangles, needing neither a window nor a screen.
 * Clamping comes first, then the area inside the frame that is really shared, the place of the
 * toolbar and the parts of the frame that are drawn. The expected numbers fix the sizes and
 * margins to the pixel, so a change to a constant in the geometry shows up here.
 */
#include "dialogs/ShareFrameGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace geometry = ShareFrameGeometry;

// RECT has no comparison of its own; as a vector the four sides can be compared and are printed
// when a test fails.
std::vector<LONG> Sides(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

TEST(ShareFrameGeometryTest, ClampCutsToTheMonitorAndKeepsTheMinimumSize) {
  const RECT monitor{0, 0, 1920, 1080};
  struct Case {
    RECT region;
    RECT expected;
  };
  // In the last case cutting at 1920 and 1080 leaves 120 by 80, below the minimum of 260 by 188.
  // There is no room to grow right or down, so the left moves back to 1660 and the top to 892.
  const Case cases[] = {
      {{100, 100, 900, 700}, {100, 100, 900, 700}},      // inside: unchanged
      {{-50, 100, 500, 600}, {0, 100, 500, 600}},        // off the left edge: shared from 0
      {{100, -30, 600, 500}, {100, 0, 600, 500}},        // off the top edge
      {{100, 100, 200, 600}, {100, 100, 360, 600}},      // narrow: 260 wide, its height kept
      {{100, 100, 600, 150}, {100, 100, 600, 288}},      // low: 188 high
      {{100, 100, 150, 150}, {100, 100, 360, 288}},      // both
      {{1800, 1000, 2100, 1300}, {1660, 892, 1920, 1080}},  // beyond the right and bottom edges
  };
  for (const Case& c : cases) EXPECT_EQ(Sides(geometry::Clamp(c.region, monitor)), Sides(c.expected));
  // A second monitor right of the first: the frame is clamped to its own.
  EXPECT_EQ(Sides(geometry::Clamp(RECT{1900, 10, 2500, 600}, RECT{1920, 0, 3840, 1080})),
            Sides(RECT{1920, 10, 2500, 600}));
}

TEST(ShareFrameGeometryTest, TheShareLeavesTheFrameOut) {
  // The frame takes 4 pixels on the left and right, 16 at the top and 11 at the bottom.
  EXPECT_EQ(Sides(geometry::ShareArea(RECT{100, 200, 900, 800})), Sides(RECT{104, 216, 896, 789}));
}

TEST(ShareFrameGeometryTest, TheToolbarSitsUnderTheFrameOrAboveItNearTheBottom) {
  const RECT monitor{0, 0, 1920, 1080};
  // The toolbar ends flush with the frame's right side, 900 - 194 = 706, and overlaps its bottom
  // by 5 pixels, 700 - 5 = 695.
  EXPECT_EQ(geometry::ToolbarOrigin(RECT{100, 100, 900, 700}, monitor).x, 706);
  EXPECT_EQ(geometry::ToolbarOrigin(RECT{100, 100, 900, 700}, monitor).y, 695);
  EXPECT_EQ(geometry::ToolbarOrigin(RECT{100, 100, 900, 1055}, monitor).y, 1050);  // 1055 + 24 < 1080
  EXPECT_EQ(geometry::ToolbarOrigin(RECT{100, 100, 900, 1056}, monitor).y, 71);    // within 24 px: above
}

TEST(ShareFrameGeometryTest, TheBandIsTheEdgesTheCornerMarksAndTheLabelOnly) {
  const int w = 800, h = 600;
  const std::vector<RECT> band = geometry::BandRects(w, h);
  auto inBand = [&](int x, int y) {
    for (const RECT& r : band)
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
  };
  // Points are relative to the frame's own corner. The edges are one pixel thick, while the corner
  // marks are 3 thick and reach 30 along each side.
  for (const POINT p : {POINT{0, 300}, POINT{799, 300}, POINT{400, 0}, POINT{400, 599}, POINT{2, 29}, POINT{29, 2},
                        POINT{797, 597}, POINT{400, 15}})
    EXPECT_TRUE(inBand(p.x, p.y)) << p.x << "," << p.y;
  // Each point lies just past a limit, such as x = 1 beside the left edge, (3, 3) inside a corner
  // mark or y = 16 under the label.
  for (const POINT p : {POINT{400, 300}, POINT{1, 300}, POINT{798, 300}, POINT{3, 3}, POINT{30, 1}, POINT{400, 16},
                        POINT{200, 5}, POINT{400, 598}})
    EXPECT_FALSE(inBand(p.x, p.y)) << p.x << "," << p.y;
}

}  // namespace
