/*
 * Defines the shared variables once; both strings start out empty.
 */
#include "updater/UpdaterGlobals.h"

std::wstring g_downloadUrl;
std::wstring g_newVersion;
std::atomic<HWND> g_progressWindow{nullptr};
CHttpDownloadThread g_updaterDownloadThread;
