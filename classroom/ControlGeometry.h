// Small helpers of the classroom window for its controls and popups.
#pragma once

#include "platform/dui/CControlUI.h"
#include "platform/win32/winuser.h"

// The control's rectangle in screen coordinates.
RECT ControlScreenRect(HWND window, const CControlUI* control);

// Shows or hides a control the skin may lack.
void SetControlVisible(CControlUI* control, bool visible);

// Moves a popup without sizing it or changing its z-order; nothing for a window that is not there.
void MovePopup(HWND popup, int x, int y);
// The popup's own size; zeros for a window that is not there.
SIZE PopupSize(HWND popup);
