#include "platform/win32/WindowRegion.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include "platform/win32/RegionData.h"
#include "platform/win32/Window.h"
#include "platform/win32/winuser.h"


namespace {

std::atomic<WindowRegionBackend*> g_backend{nullptr};

}  // namespace

void SetWindowRegionBackend(WindowRegionBackend* backend) { g_backend.store(backend); }

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto* region = TrackRegion(new HRGN__);
  if (right > left && bottom > top) region->rectangles.push_back(RECT{left, top, right, bottom});
  return region;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  // As on Windows, right and bottom lie outside the region.
  auto* region = TrackRegion(new HRGN__);
  const int width = right - left, height = bottom - top;
  if (width <= 0 || height <= 0) return region;
  const double rx = std::min(ellipseWidth, width) / 2.0, ry = std::min(ellipseHeight, height) / 2.0;
  if (rx < 1 || ry < 1) {
    region->rectangles.push_back(RECT{left, top, right, bottom});
    return region;
  }
  for (int y = 0; y < height; ++y) {
    // The row's edge nearer the corner decides: a pixel the ellipse only partly covers is left
    // out, so no anti-aliased fringe of the window's painting shows. Rows between the corners are full.
    const double fromEdge = std::min<double>(y, height - (y + 1));
    int inset = 0;
    if (fromEdge < ry) {
      const double dy = (ry - fromEdge) / ry;
      inset = static_cast<int>(std::ceil(rx - rx * std::sqrt(std::max(0.0, 1.0 - dy * dy)) - 1e-9));
    }
    auto& rows = region->rectangles;
    if (!rows.empty() && rows.back().left == left + inset && rows.back().right == right - inset)
      rows.back().bottom = top + y + 1;  // same width as the row above: one rectangle
    else
      rows.push_back(RECT{left + inset, top + y, right - inset, top + y + 1});
  }
  return region;
}

HRGN CreateRegionFromRects(const std::vector<RECT>& rectangles) {
  auto* region = TrackRegion(new HRGN__);
  for (const RECT& r : rectangles)
    if (r.right > r.left && r.bottom > r.top) region->rectangles.push_back(r);
  return region;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL) {
  UntrackRegion(region);
  std::unique_ptr<HRGN__> owned(region);
  if (!IsWindow(hwnd)) return 0;
  auto notify = [hwnd, rectangles = owned ? owned->rectangles : std::vector<RECT>{}] {
    if (WindowRegionBackend* b = g_backend.load()) b->RegionChanged(hwnd, rectangles);
    return LRESULT{1};
  };
  return static_cast<int>(RunOnOwnerThread(hwnd, notify));
}
