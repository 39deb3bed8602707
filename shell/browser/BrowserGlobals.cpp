#include "shell/browser/BrowserGlobals.h"

SharedBrowserRef g_browser;
client::BrowserWindow* g_browserWindow = nullptr;
std::atomic<HHOOK> g_callWndProcHook{nullptr};
std::atomic<int> g_downloadInProgress{0};
std::atomic<int> g_wndBtnTop{0};
