// Combining and testing regions (a region is a set of disjoint rectangles), and deleting the
// layer's GDI objects other than bitmaps (regions, fonts, brushes).
#pragma once

#include "platform/win32/WindowRegion.h"
#include "platform/win32/wintypes.h"

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

constexpr int ERROR_REGION = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// destination = source1 op source2 (source2 is not read for RGN_COPY); destination may be one of
// the sources. The kind of the result, or ERROR_REGION.
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// The smallest rectangle around the region; the kind of the region.
int GetRgnBox(HRGN region, LPRECT box);

// Inside the layer: DeleteObject for the objects that are not bitmaps.
BOOL DeleteRegionFontOrBrush(HGDIOBJ object);
