// The WH_CALLWNDPROC hook of the engine's UI thread: when a browser window takes the keyboard
// focus, the classroom window comes to the front once (until it loses the focus again).
#pragma once

#include "platform/win32/winuser.h"

namespace client {

LRESULT CALLBACK BrowserFocusHookProc(int code, WPARAM wParam, LPARAM lParam);

}  // namespace client
