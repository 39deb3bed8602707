// The geometry of the screen-share frame: the shared region's bounds, the part of it the share
// shows (inside the red frame), where the toolbar goes and the red band that is drawn and takes
// input. Rectangles in screen pixels unless said otherwise.
#pragma once

#include <vector>

#include "platform/win32/wintypes.h"

namespace ShareFrameGeometry {

constexpr int kMinWidth = 260;
constexpr int kMinHeight = 188;
constexpr int kToolbarWidth = 194;
constexpr int kToolbarHeight = 34;
// The red frame lies in these margins, so the share never shows it.
constexpr RECT kInsets{4, 16, 4, 11};
constexpr int kCornerLength = 30;
constexpr int kCornerThickness = 3;
constexpr int kLabelWidth = 100;
constexpr int kLabelHeight = 16;

// The region cut to the monitor, then at least 260 x 188 (grown right and down, or left and up at
// the monitor's edge; never beyond a monitor smaller than that).
RECT Clamp(const RECT& region, const RECT& monitor);
// The rectangle the share shows: the region without the frame's margins.
RECT ShareArea(const RECT& region);
// The toolbar's top-left corner: under the frame's right end, or above the frame when the frame's
// bottom is within 24 pixels of the monitor's bottom.
POINT ToolbarOrigin(const RECT& region, const RECT& monitor);
// The band of a frame of that size, in window coordinates: the 1-pixel border, the corner marks
// and the label centred on the top edge.
std::vector<RECT> BandRects(int width, int height);

bool Equal(const RECT& a, const RECT& b);

}  // namespace ShareFrameGeometry
