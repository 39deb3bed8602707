/*
 * Does region arithmetic on plain lists of rectangles. Everything rests on one step that subtracts
 * a rectangle from a rectangle; difference, union and exclusive-or are built up from it, while
 * intersection works pair by pair. Inputs whose rectangles do not overlap give results that do not
 * overlap either. Separately, a locked set holds the addresses of live regions, and deletion asks
 * it before it treats a handle as a region.
 */
#include "platform/win32/RegionOps.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "platform/win32/GdiObjects.h"
#include "platform/win32/RegionData.h"

namespace {

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// a minus b, as up to four rectangles.
void Subtract(const RECT& a, const RECT& b, std::vector<RECT>& out) {
  // The cut is the part of b that lies inside a. The pieces above and below it take a's full
  // width, those beside it only the cut's height, so no corner is covered twice. For a =
  // (0,0,10,10) and b = (2,3,5,6) they are (0,0,10,3), (0,6,10,10), (0,3,2,6) and (5,3,10,6).
  const RECT cut{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (Empty(cut)) {
    out.push_back(a);
    return;
  }
  if (a.top < cut.top) out.push_back(RECT{a.left, a.top, a.right, cut.top});
  if (cut.bottom < a.bottom) out.push_back(RECT{a.left, cut.bottom, a.right, a.bottom});
  if (a.left < cut.left) out.push_back(RECT{a.left, cut.top, cut.left, cut.bottom});
  if (cut.right < a.right) out.push_back(RECT{cut.right, cut.top, a.right, cut.bottom});
}

std::vector<RECT> Minus(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  std::vector<RECT> result = a;
  // Each rectangle of b is taken from what the earlier ones left, so only area outside all of b
  // survives. An empty b returns a unchanged.
  for (const RECT& cut : b) {
    std::vector<RECT> next;
    for (const RECT& r : result) Subtract(r, cut, next);
    result.swap(next);
  }
  return result;
}

std::vector<RECT> Intersect(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  std::vector<RECT> result;
  for (const RECT& x : a)
    for (const RECT& y : b) {
      const RECT r{std::max(x.left, y.left), std::max(x.top, y.top), std::min(x.right, y.right), std::min(x.bottom, y.bottom)};
      // Rectangles that merely share an edge give a zero width or height here and add nothing.
      if (!Empty(r)) result.push_back(r);
    }
  return result;
}

std::vector<RECT> Union(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  std::vector<RECT> result = a;
  // Only the parts of b outside a are added, which keeps the list free of overlaps.
  for (const RECT& r : Minus(b, a)) result.push_back(r);
  return result;
}

// Counts pieces, not shapes: (0,0,5,5) and (5,0,10,5) stay two rectangles and give COMPLEXREGION.
int KindOf(const std::vector<RECT>& rectangles) {
  return rectangles.empty() ? NULLREGION : rectangles.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  if (!destination || !source1 || (mode != RGN_COPY && !source2)) return ERROR_REGION;
  const std::vector<RECT> a = source1->rectangles;
  const std::vector<RECT> b = source2 ? source2->rectangles : std::vector<RECT>{};
  switch (mode) {
    case RGN_AND: destination->rectangles = Intersect(a, b); break;
    case RGN_OR: destination->rectangles = Union(a, b); break;
    case RGN_DIFF: destination->rectangles = Minus(a, b); break;
    case RGN_XOR: destination->rectangles = Union(Minus(a, b), Minus(b, a)); break;
    case RGN_COPY: destination->rectangles = a; break;
    // An unknown mode leaves the destination as it was.
    default: return ERROR_REGION;
  }
  return KindOf(destination->rectangles);
}

BOOL PtInRegion(HRGN region, int x, int y) {
  if (!region) return FALSE;
  for (const RECT& r : region->rectangles)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return TRUE;
  return FALSE;
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  if (!region) return FALSE;
  region->rectangles.clear();
  // Corners may come in any order. A zero width or height leaves the region empty and still
  // returns TRUE.
  const RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  if (!Empty(r)) region->rectangles.push_back(r);
  return TRUE;
}

int GetRgnBox(HRGN region, LPRECT box) {
  if (!region || !box) return ERROR_REGION;
  *box = RECT{};
  for (size_t i = 0; i < region->rectangles.size(); ++i) {
    const RECT& r = region->rectangles[i];
    // The first rectangle replaces the zero box; otherwise a region at (5,5,8,8) would report a
    // box starting at 0,0.
    if (i == 0) *box = r;
    box->left = std::min(box->left, r.left);
    box->top = std::min(box->top, r.top);
    box->right = std::max(box->right, r.right);
    box->bottom = std::max(box->bottom, r.bottom);
  }
  return KindOf(region->rectangles);
}

namespace {

std::mutex g_regionLock;
std::set<HGDIOBJ>& LiveRegions() {
  // Never destroyed, so regions can still be tracked and deleted while other static objects are
  // torn down.
  static auto* live = new std::set<HGDIOBJ>();
  return *live;
}

}  // namespace

HRGN TrackRegion(HRGN region) {
  std::lock_guard<std::mutex> guard(g_regionLock);
  LiveRegions().insert(region);
  return region;
}

void UntrackRegion(HRGN region) {
  std::lock_guard<std::mutex> guard(g_regionLock);
  LiveRegions().erase(region);
}

bool IsTrackedRegion(HGDIOBJ object) {
  std::lock_guard<std::mutex> guard(g_regionLock);
  return LiveRegions().count(object) != 0;
}

BOOL DeleteRegionFontOrBrush(HGDIOBJ object) {
  if (!object) return FALSE;
  if (GdiObjects::DeleteFontOrBrush(object)) return TRUE;
  // The lookup compares addresses only, so an unknown handle is refused without being read
  // through.
  if (!IsTrackedRegion(object)) return FALSE;
  UntrackRegion(static_cast<HRGN>(object));
  delete static_cast<HRGN__*>(object);
  return TRUE;
}
