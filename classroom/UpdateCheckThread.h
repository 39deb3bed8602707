// The start-up update check: reads the back office's version record and offers a newer client.
#pragma once

#include "platform/win32/wintypes.h"

class CMainWindow;

// Runs under g_classroomThreads; returns the thread's exit code.
DWORD UpdateCheckThreadProc(CMainWindow* window);
