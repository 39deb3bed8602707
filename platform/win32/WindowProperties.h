// Named values on a window (SetPropW / GetPropW / RemovePropW). A window's properties go with it
// when it is destroyed.
#pragma once

#include "platform/win32/wintypes.h"

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data);
// Null when the window has no such property.
HANDLE GetPropW(HWND hwnd, LPCWSTR name);
// The value removed, or null.
HANDLE RemovePropW(HWND hwnd, LPCWSTR name);
