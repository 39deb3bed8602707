// A RECT with the helpers layout code uses.
#pragma once

#include <algorithm>

#include "platform/win32/wintypes.h"

// Adds no data to RECT, so it can be passed wherever a RECT is expected. Right and bottom are
// exclusive, which is why a width is a plain difference.
class CDuiRect : public RECT {
 public:
  CDuiRect() = default;
  CDuiRect(const RECT& rc) : RECT(rc) {}
  CDuiRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}

  int GetWidth() const { return right - left; }
  int GetHeight() const { return bottom - top; }
  void Empty() { left = top = right = bottom = 0; }
  bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // Covers inverted rectangles as well as flat ones. {5, 5, 5, 9} is empty but not null.
  bool IsEmpty() const { return right <= left || bottom <= top; }
  // The right and bottom edges are outside, so a point on the border between two adjacent
  // rectangles belongs to just one of them.
  bool Contains(POINT pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }
  void Offset(int cx, int cy) {
    left += cx;
    right += cx;
    top += cy;
    bottom += cy;
  }
  // Not clamped: {0, 0, 10, 10} deflated by 6 on each side becomes {6, 6, 4, 4}, which IsEmpty
  // reports.
  void Deflate(int l, int t, int r, int b) {
    left += l;
    top += t;
    right -= r;
    bottom -= b;
  }
  void Normalize() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  void Union(const RECT& rc) {
    // An empty rectangle adds nothing; without this test, its coordinates would still stretch the
    // result.
    if (rc.right <= rc.left || rc.bottom <= rc.top) return;
    if (IsEmpty()) {
      *static_cast<RECT*>(this) = rc;
      return;
    }
    left = std::min(left, rc.left);
    top = std::min(top, rc.top);
    right = std::max(right, rc.right);
    bottom = std::max(bottom, rc.bottom);
  }
  // Intersection; false when nothing is left.
  bool Intersect(const RECT& rc) {
    left = std::max(left, rc.left);
    top = std::max(top, rc.top);
    right = std::min(right, rc.right);
    bottom = std::min(bottom, rc.bottom);
    if (IsEmpty()) {
      // Zeroed so that no inverted coordinates are left behind.
      Empty();
      return false;
    }
    return true;
  }
};

inline bool PtInRectUI(const RECT& rc, POINT pt) {
  return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

// Works on a copy and writes last, so out may point to a or b.
inline bool IntersectRectUI(RECT* out, const RECT& a, const RECT& b) {
  CDuiRect r(a);
  const bool any = r.Intersect(b);
  *out = r;
  return any;
}
