// The selection of the screen tools as a pure model: drawing a new rectangle, dragging one of its
// eight handles or the whole of it, normalising on release, and the hit areas. Coordinates are
// screen pixels; the bounds are the virtual screen (the X root).
#pragma once

#include <array>

#include "platform/win32/wintypes.h"

class ScreenSelection {
 public:
  static constexpr int kMove = 9;  // the selection itself: dragging moves it
  enum class Drag { None, Drawing, Handle };

  explicit ScreenSelection(SIZE bounds = SIZE{0, 0}) : m_bounds(bounds) {}

  // The rectangle as it is (while drawing its right and bottom follow the mouse, so it may be
  // inverted) and normalised (smaller corner first).
  const RECT& Raw() const { return m_rect; }
  RECT Normalised() const;
  // A selection of zero width or height shows nothing of it.
  bool Empty() const;
  bool Done() const { return m_done; }
  Drag DragState() const { return m_drag; }
  int DragKind() const { return m_kind; }
  POINT LastPress() const { return m_press; }

  // The eight 5 x 5 handle rectangles of the normalised selection, numbered 1-8 (top-left, top
  // middle, top-right, left middle, right middle, bottom-left, bottom middle, bottom-right).
  std::array<RECT, 8> Handles() const;
  // The first area hit from handle 8 down to the selection itself (kMove); 0 for none.
  int HitArea(POINT pt) const;

  // Left button down: before any selection a new one starts at pt; with one, a hit area starts
  // its drag. Returns the area dragged (0 for none, -1 for a new selection).
  int Press(POINT pt);
  // Mouse move; true when the rectangle changed.
  bool Move(POINT pt);
  // Left button up; true when a selection is there afterwards.
  bool Release(POINT pt);
  void Clear();

 private:
  void Keep(RECT& r) const;  // a left or top edge past the bounds moves the rectangle back

  SIZE m_bounds;
  RECT m_rect{};
  Drag m_drag = Drag::None;
  int m_kind = 0;
  POINT m_last{};
  POINT m_press{};
  bool m_done = false;
};
