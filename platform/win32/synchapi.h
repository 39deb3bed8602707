// Threads, synchronisation, time, atoms and debugger output (Sleep, GetTickCount, CRITICAL_SECTION, CCriticalSection, events, GlobalAddAtomW, OutputDebugStringW).
#pragma once

#include "platform/win32/wintypes.h"
