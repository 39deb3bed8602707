// The process-wide slot through which the SDK callback threads find the video view window.
#pragma once

#include "platform/win32/wintypes.h"

// Set once on the UI thread before the SDKs start; read from their threads afterwards.
void SetVideoViewWindow(HWND window);
HWND GetVideoViewWindow();
