// The updater's process-wide state.
#pragma once

#include <atomic>
#include <string>

#include "app/net/HttpDownloadThread.h"
#include "platform/win32/wintypes.h"

constexpr UINT WM_CLASS_UPDATER_PROGRESS = 2336;  // wParam percent 0-100
constexpr UINT WM_CLASS_UPDATER_DONE = 2337;      // a download is complete in place
constexpr UINT WM_CLASS_UPDATER_FAILED = 2338;    // a download failed for good (wParam curl, lParam HTTP status)

// The part of the command line before its first comma, and the part after it.
extern std::wstring g_downloadUrl;
extern std::wstring g_newVersion;
// The updater window; the download thread reports to it only while it is set.
extern std::atomic<HWND> g_progressWindow;
// The one download thread of the updater, stopped before the process ends.
extern CHttpDownloadThread g_updaterDownloadThread;
