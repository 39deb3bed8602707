#include "shell/browser/BrowserGlobals.h"

SharedBrowserRef g_browser;
client::BrowserWindow* g_browserWindow = nullptr;
