#include "app/Globals.h"

#include "veko/BuildConfig.h"

std::atomic<int> g_classState{0};
std::atomic<int> g_uiState{1};

std::atomic<bool> g_heartbeatRunning{true};
std::atomic<bool> g_receiveRunning{true};
std::atomic<bool> g_sendRunning{true};
std::atomic<bool> g_speedThreadsRunning{true};
std::atomic<bool> g_quitRequested{false};
std::atomic<bool> g_pageInitDone{false};

std::atomic<ATOM> g_f2HotKeyAtom{0};
std::atomic<int> g_speakMode{1};
std::atomic<CMainWindow*> g_mainWindow{nullptr};
RECT g_shareRect{};

std::wstring g_studentUrl = VEKO_DEFAULT_STUDENT_URL;
std::wstring g_teacherUrl = VEKO_DEFAULT_TEACHER_URL;
std::wstring g_updateUrl = VEKO_DEFAULT_UPDATE_URL;
std::wstring g_sendStateUrl = VEKO_DEFAULT_SEND_STATE_URL;
// The static default is the state report's URL; the config reading falls back to the class-state URL.
std::wstring g_sendClassStateUrl = VEKO_DEFAULT_SEND_STATE_URL;
std::wstring g_accountType = L"815";
std::wstring g_appId = VEKO_DEFAULT_APP_ID;
int g_onlineType = 0;
