// Self-registration of a COM-like component library.
#pragma once

#include "platform/win32/wintypes.h"

// Loads the library, calls DllRegisterServer (DllUnregisterServer when unregister is 1) and frees it.
// 1 when the entry was found and reported success, which also records (or forgets) the library in the
// class registry; 0 when the library or the entry is missing or the entry failed.
int RegisterComDll(LPCWSTR libraryPath, int unregister = 0);
