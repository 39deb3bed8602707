// Dragging a child window by its caption, as Windows' move loop does when a child answers
// WM_NCHITTEST with HTCAPTION: while the left button is held the child follows the pointer inside
// its parent, and at each motion it is asked WM_NCHITTEST again; any other answer ends the drag
// where the child then is (the child may have moved itself meanwhile). Main (GTK) thread only.
#pragma once

#include "platform/win32/winuser.h"

class ChildDrag {
 public:
  // pointer: screen coordinates of the press.
  void Begin(HWND child, POINT pointer);
  bool Active() const { return child_ != nullptr; }
  // The pointer moved to `pointer` (screen coordinates) with the button held.
  void Motion(POINT pointer);
  void End() { child_ = nullptr; }

 private:
  HWND child_ = nullptr;
  POINT startPointer_{};
  POINT startPosition_{};  // the child's corner in its parent's client coordinates
};
