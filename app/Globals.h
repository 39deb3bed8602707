// Process-wide state of the client: run flags, phases, server settings and shared handles.
// Flags and phases are atomics: worker threads poll them without locks, and no ordering between
// two of them is relied on. The server settings are written once by ReadConfigIni before any
// worker starts, and only read afterwards.
//
// Kept elsewhere: the role and the lesson values (g_role, g_lectureId, g_lectureName, g_lectureTime,
// g_userId) are fields of the lesson record g_userManager, which lives in media/ beside
// g_messageManager; g_downloadThread is in app/HttpDownloadThread.h; g_browser and g_browserWindow
// in shell/browser/BrowserGlobals.h.
#pragma once

#include <atomic>
#include <string>

#include "platform/win32/wintypes.h"

class CMainWindow;

// Class phase: 0 before class (and after a reset), 1 in class, 2 class over.
extern std::atomic<int> g_classState;
// 1 on the start and login pages (the browser fills the window), 2 in the classroom.
extern std::atomic<int> g_uiState;

// Run flags of the worker threads; set by the class entry, cleared by closing, leaving and quitting.
extern std::atomic<bool> g_heartbeatRunning;    // heartbeat and re-login threads
extern std::atomic<bool> g_receiveRunning;      // receive pump, dispatcher, messaging callbacks
extern std::atomic<bool> g_sendRunning;         // send pump
extern std::atomic<bool> g_speedThreadsRunning; // the network-speed popup's measuring threads
extern std::atomic<bool> g_quitRequested;       // the classroom is shutting down
extern std::atomic<bool> g_pageInitDone;        // the page has asked for its start data

// Global atom of the video view's F2 hot key; 0 when none is registered.
extern std::atomic<ATOM> g_f2HotKeyAtom;
// Microphone mode, 1 or 2.
extern std::atomic<int> g_speakMode;
// The one classroom window, set by WinMain; owned by WinMain.
extern std::atomic<CMainWindow*> g_mainWindow;
// The live screen-share region; written by the region picker on the main thread.
extern RECT g_shareRect;

// Server settings: built-in deployment defaults, replaced from config\config.ini.
extern std::wstring g_studentUrl;
extern std::wstring g_teacherUrl;
extern std::wstring g_updateUrl;
extern std::wstring g_sendStateUrl;
extern std::wstring g_sendClassStateUrl;
extern std::wstring g_accountType;
extern std::wstring g_appId;
// Non-zero selects the test-server variants of the page URLs.
extern int g_onlineType;
