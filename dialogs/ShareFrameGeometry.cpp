/*
 * Works out the geometry of the frame around a shared region: its fit to a monitor, the area
 * inside its insets, the toolbar's corner and the rectangles that make up the visible band. The
 * functions keep no state.
 */
#include "dialogs/ShareFrameGeometry.h"

#include <algorithm>

namespace ShareFrameGeometry {

namespace {

// [low, high) of one axis at least `minimum` long, inside [lowest, highest) where it fits.
void FitAxis(LONG& low, LONG& high, LONG lowest, LONG highest, LONG minimum) {
  // Cut first, then grown: with limits 0 and 1920 and a minimum of 260, 1800 to 2100 becomes 1800
  // to 1920 and finally 1660 to 1920.
  low = std::max(low, lowest);
  high = std::min(high, highest);
  if (high - low >= minimum) return;
  high = low + minimum;
  if (high > highest) {
    high = highest;
    // Where the limits lie closer together than the minimum, the result fills them and stays
    // shorter.
    low = std::max(lowest, high - minimum);
  }
}

}  // namespace

RECT Clamp(const RECT& region, const RECT& monitor) {
  RECT r = region;
  FitAxis(r.left, r.right, monitor.left, monitor.right, kMinWidth);
  FitAxis(r.top, r.bottom, monitor.top, monitor.bottom, kMinHeight);
  return r;
}

RECT ShareArea(const RECT& region) {
  return RECT{region.left + kInsets.left, region.top + kInsets.top, region.right - kInsets.right,
              region.bottom - kInsets.bottom};
}

POINT ToolbarOrigin(const RECT& region, const RECT& monitor) {
  const LONG x = region.right - kToolbarWidth;
  // On a monitor ending at 1080, a region bottom of 1055 gives y 1050, while 1056 puts the toolbar
  // above the region.
  const LONG y = region.bottom + 24 < monitor.bottom ? region.bottom - 5 : region.top - 29;
  return POINT{x, y};
}

std::vector<RECT> BandRects(int width, int height) {
  const int w = width, h = height, c = kCornerLength, t = kCornerThickness;
  // The rectangles overlap at the corners, so they describe the band as a union.
  std::vector<RECT> band = {
      {0, 0, w, 1}, {0, h - 1, w, h}, {0, 0, 1, h}, {w - 1, 0, w, h},  // the border
      {0, 0, c, t}, {0, 0, t, c},                                      // top left
      {w - c, 0, w, t}, {w - t, 0, w, c},                              // top right
      {0, h - t, c, h}, {0, h - c, t, h},                              // bottom left
      {w - c, h - t, w, h}, {w - t, h - c, w, h},                      // bottom right
  };
  const int labelLeft = (w - kLabelWidth) / 2;
  band.push_back(RECT{labelLeft, 0, labelLeft + kLabelWidth, kLabelHeight});
  return band;
}

bool Equal(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace ShareFrameGeometry
