// The process-wide browser references and flags of the client's browser shell.
#pragma once

#include <atomic>

#include "platform/win32/winuser.h"
#include "shell/browser/SharedBrowserRef.h"

namespace client {
class BrowserWindow;
}

// The current page browser: written on the engine's UI thread, read on the main and worker threads.
extern SharedBrowserRef g_browser;
// The windowed browser-window object of the page browser; main thread only.
extern client::BrowserWindow* g_browserWindow;
// The newest focus hook of the engine's UI thread; null until the first browser exists.
extern std::atomic<HHOOK> g_callWndProcHook;
// Downloads running now (started, neither finished, failed nor cancelled); the focus hook does
// nothing while one runs. A count, so that one download ending does not hide another.
extern std::atomic<int> g_downloadInProgress;
// Top offset of the browser host's full-screen button for teachers and assistants; the class
// control's leave handling sets it to 10.
extern std::atomic<int> g_wndBtnTop;
