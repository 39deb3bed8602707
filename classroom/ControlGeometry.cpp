#include "classroom/ControlGeometry.h"

RECT ControlScreenRect(HWND window, const CControlUI* control) {
  const RECT& rc = control->GetPos();
  POINT topLeft{rc.left, rc.top};
  POINT bottomRight{rc.right, rc.bottom};
  ::ClientToScreen(window, &topLeft);
  ::ClientToScreen(window, &bottomRight);
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void SetControlVisible(CControlUI* control, bool visible) {
  if (control) control->SetVisible(visible);
}

void MovePopup(HWND popup, int x, int y) {
  if (!::IsWindow(popup)) return;
  ::SetWindowPos(popup, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE PopupSize(HWND popup) {
  RECT rc{};
  if (!::IsWindow(popup) || !::GetWindowRect(popup, &rc)) return SIZE{0, 0};
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}
