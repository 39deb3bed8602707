// The process-wide browser references of the client.
#pragma once

#include "shell/browser/SharedBrowserRef.h"

namespace client {
class BrowserWindow;
}

// The current page browser: written on the engine's UI thread, read on the main and worker threads.
extern SharedBrowserRef g_browser;
// The windowed browser-window object of the page browser; main thread only.
extern client::BrowserWindow* g_browserWindow;
