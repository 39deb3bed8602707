#include "platform/win32/winuser.h"

// Beside HWND_MESSAGE (-3) and the z-order constants: never the address of a window object.
HWND GetDesktopWindow() { return reinterpret_cast<HWND>(static_cast<intptr_t>(-16)); }
