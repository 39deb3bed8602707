/*
 * Turns mouse presses, moves and releases into a rectangle, with no window or drawing of its own.
 * Press chooses the kind of drag, Move applies it to the raw rectangle, and Release normalises the
 * result and decides whether a selection stands. Handles and hit tests work on a normalised copy,
 * because the raw edges may have crossed.
 */
#include "dialogs/ScreenSelection.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

RECT ScreenSelection::Normalised() const {
  return RECT{std::min(m_rect.left, m_rect.right), std::min(m_rect.top, m_rect.bottom),
              std::max(m_rect.left, m_rect.right), std::max(m_rect.top, m_rect.bottom)};
}

bool ScreenSelection::Empty() const { return m_rect.left == m_rect.right || m_rect.top == m_rect.bottom; }

std::array<RECT, 8> ScreenSelection::Handles() const {
  const RECT r = Normalised();
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  // For a selection from 100 to 200 the three left edges are 98, 148 and 197, so the handles
  // centre on pixels 100, 150 and 199, the last pixel inside the right edge.
  const LONG xs[3] = {r.left - 2, r.left + w / 2 - 2, r.left + w - 3};
  const LONG ys[3] = {r.top - 2, r.top + h / 2 - 2, r.top + h - 3};
  const int cells[8][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
  std::array<RECT, 8> out{};
  for (int i = 0; i < 8; ++i) {
    const LONG x = xs[cells[i][0]], y = ys[cells[i][1]];
    out[static_cast<size_t>(i)] = RECT{x, y, x + 5, y + 5};
  }
  return out;
}

int ScreenSelection::HitArea(POINT pt) const {
  if (Empty()) return 0;
  const std::array<RECT, 8> handles = Handles();
  // On a tiny selection the handles overlap; counting down lets the bottom-right one win, so the
  // selection can still be pulled larger.
  for (int kind = 8; kind >= 1; --kind)
    if (Inside(handles[static_cast<size_t>(kind - 1)], pt)) return kind;
  return Inside(Normalised(), pt) ? kMove : 0;
}

int ScreenSelection::Press(POINT pt) {
  m_press = pt;
  m_last = pt;
  if (!m_done) {
    m_rect = RECT{pt.x, pt.y, pt.x, pt.y};
    m_drag = Drag::Drawing;
    m_kind = 0;
    return -1;
  }
  const int kind = HitArea(pt);
  if (kind) {
    m_drag = Drag::Handle;
    m_kind = kind;
  }
  return kind;
}

void ScreenSelection::Keep(RECT& r) const {
  // Past the left or top edge the rectangle stops there and the opposite edge moves by the same
  // amount; the right and bottom edges stop at the bounds the same way.
  if (r.left < 0) {
    // left is negative here, so subtracting it moves right outwards: -5 to 40 becomes 0 to 45.
    r.right -= r.left;
    r.left = 0;
  }
  if (r.top < 0) {
    r.bottom -= r.top;
    r.top = 0;
  }
  if (m_bounds.cx > 0 && r.right > m_bounds.cx) {
    // A rectangle wider than the bounds ends up filling them exactly, since left stops at 0.
    r.left = std::max<LONG>(0, r.left - (r.right - m_bounds.cx));
    r.right = m_bounds.cx;
  }
  if (m_bounds.cy > 0 && r.bottom > m_bounds.cy) {
    r.top = std::max<LONG>(0, r.top - (r.bottom - m_bounds.cy));
    r.bottom = m_bounds.cy;
  }
}

bool ScreenSelection::Move(POINT pt) {
  const LONG dx = pt.x - m_last.x, dy = pt.y - m_last.y;
  m_last = pt;
  if (m_drag == Drag::Drawing) {
    m_rect.right = std::clamp<LONG>(pt.x, 0, m_bounds.cx > 0 ? m_bounds.cx : pt.x);
    m_rect.bottom = std::clamp<LONG>(pt.y, 0, m_bounds.cy > 0 ? m_bounds.cy : pt.y);
    return true;
  }
  if (m_drag != Drag::Handle || (dx == 0 && dy == 0)) return false;
  RECT r = m_rect;
  switch (m_kind) {
    case 1: r.left += dx; r.top += dy; break;
    case 2: r.top += dy; break;
    case 3: r.top += dy; r.right += dx; break;
    case 4: r.left += dx; break;
    case 5: r.right += dx; break;
    case 6: r.left += dx; r.bottom += dy; break;
    case 7: r.bottom += dy; break;
    case 8: r.right += dx; r.bottom += dy; break;
    case kMove: r.left += dx; r.right += dx; r.top += dy; r.bottom += dy; break;
    default: return false;
  }
  Keep(r);
  m_rect = r;
  return true;
}

bool ScreenSelection::Release(POINT pt) {
  const bool click = pt.x == m_press.x && pt.y == m_press.y;
  if (m_drag == Drag::Drawing && click && !m_done) {
    // A click without movement before any selection makes none.
    m_rect = RECT{};
    m_drag = Drag::None;
    return false;
  }
  if (m_drag == Drag::None && !m_done) return false;
  // A handle pulled past the opposite edge leaves the edges crossed. Without this step the next
  // drag of handle 1 would move the wrong edges, as handles are numbered on the normalised
  // rectangle.
  m_rect = Normalised();
  m_drag = Drag::None;
  m_kind = 0;
  // Resizing a finished selection to zero width or height also drops it, and the next press draws
  // a new one.
  m_done = !Empty();
  if (!m_done) m_rect = RECT{};
  return m_done;
}

void ScreenSelection::Clear() {
  m_rect = RECT{};
  m_drag = Drag::None;
  m_kind = 0;
  m_done = false;
}
