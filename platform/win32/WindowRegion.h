// Window regions: the shape a window has on screen (rounded skins). A region made here is handed
// to SetWindowRgn, which owns it from then on (as on Windows, the caller must not delete it).
// Without a display a region changes nothing.
#pragma once

#include <vector>

#include "platform/win32/wintypes.h"

HRGN CreateRectRgn(int left, int top, int right, int bottom);
// ellipseWidth/ellipseHeight: the size of the ellipse that rounds the corners.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
// The union of rectangles, which may overlap (a frame's band: its edges and marks); empty ones are
// left out. A window given it is drawn and takes pointer input only there.
HRGN CreateRegionFromRects(const std::vector<RECT>& rectangles);
// null region: the window gets its full rectangle back. Returns nonzero on success.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);

// The seam to the display: the region as rectangles in window coordinates (empty: no shape).
class WindowRegionBackend {
 public:
  virtual ~WindowRegionBackend() = default;
  virtual void RegionChanged(HWND hwnd, const std::vector<RECT>& rectangles) = 0;
};
void SetWindowRegionBackend(WindowRegionBackend* backend);
