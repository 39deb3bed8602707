/*
 * Moves a child with the pointer: Begin records the press and the child's corner, and Motion
 * places the child from those two.
 */
#include "platform/win32/gtk/ChildDrag.h"

void ChildDrag::Begin(HWND child, POINT pointer) {
  RECT rc{};
  GetWindowRect(child, &rc);
  POINT corner{rc.left, rc.top};
  ScreenToClient(GetParent(child), &corner);
  child_ = child;
  startPointer_ = pointer;
  startPosition_ = corner;
}

void ChildDrag::Motion(POINT pointer) {
  const HWND child = child_;
  if (!child || !IsWindow(child)) {
    child_ = nullptr;
    return;
  }
  // Measured from the press, so steps do not add up errors: corner 20, press 100, pointer 130
  // gives 50.
  SetWindowPos(child, nullptr, startPosition_.x + pointer.x - startPointer_.x, startPosition_.y + pointer.y - startPointer_.y,
               0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Window procedures may run during the move and destroy the child.
  if (!IsWindow(child)) {
    child_ = nullptr;
    return;
  }
  const LRESULT hit = SendMessageW(child, WM_NCHITTEST, 0,
                                   MAKELPARAM(static_cast<WORD>(pointer.x), static_cast<WORD>(pointer.y)));
  if (hit != HTCAPTION) child_ = nullptr;
}
