// Inside the layer: what a region handle is.
#pragma once

#include <vector>

#include "platform/win32/wintypes.h"

struct HRGN__ {
  std::vector<RECT> rectangles;  // their union is the region
};

// Live region handles: DeleteObject frees only those.
HRGN TrackRegion(HRGN region);
void UntrackRegion(HRGN region);
bool IsTrackedRegion(HGDIOBJ object);
