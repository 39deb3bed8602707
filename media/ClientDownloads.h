// The client's download worker wired to its windows: `g_downloadThread` sends its progress to the
// update dialog (WM_CLASS_UPDATE_PROGRESS, wParam percent) and, once a file is in place, closes the
// classroom window (WM_SYSCOMMAND SC_CLOSE) and marks the lesson's download finished. The main
// window calls Start from its InitWindow; the update dialog, made later, calls SetUpdateDialog.
#pragma once

#include "platform/win32/wintypes.h"

namespace ClientDownloads {

// Sets the targets and starts the worker (once; later calls only update the targets). False when
// the worker could not be started.
bool Start(HWND mainWindow, HWND updateDialog);
// The window that gets the progress from now on; null sends none.
void SetUpdateDialog(HWND updateDialog);

}  // namespace ClientDownloads
