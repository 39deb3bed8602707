// Entry of the classroom client. The same program would be every sub-process of the browser engine
// as well; here the engine starts its own web processes, so this is always the browser process.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/FileHelpers.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/OldFileCleanup.h"
#include "app/ProcessHook.h"
#include "app/ProgramFolder.h"
#include "app/crash/CrashHandler.h"
#include "app/text/TextConversions.h"
#include "app/main/BrowserEngine.h"
#include "app/main/ClientShutdown.h"
#include "app/main/ClientStartup.h"
#include "app/main/ShutdownWatchdog.h"
#include "classroom/CMainWindow.h"
#include "media/im/UserManager.h"
#include "platform/dui/CPaintManagerUI.h"
#include "platform/win32/gtk/GtkDisplay.h"
#include "platform/win32/gtk/cef/GtkCefWindowBackend.h"
#include "platform/win32/libloaderapi.h"
#include "platform/win32/winuser.h"
#include "veko/BuildConfig.h"

namespace {

constexpr UINT_PTR kExitAfterTimerId = 0x5645;
constexpr UINT kClientIcon = 299;
// The DirectUI frame without a maximise box; shown once it has been centred.
constexpr DWORD kFrameStyle = WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
// From the end of the message loop to the last log line.
constexpr std::chrono::seconds kShutdownLimit{15};

void LogLine(const wchar_t* text) { WriteLog(text, 1); }

// A start that cannot show its window ends at once, visibly, rather than running hidden.
int FailStart(const std::wstring& reason) {
  LogLine(reason.c_str());
  std::fprintf(stderr, "VekoLiveClient: %s\n", NarrowString(reason).c_str());
  return 1;
}

void CALLBACK CloseForExitHook(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(hwnd, id);
  ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

// Test hook: VEKO_EXIT_AFTER_MS=<ms> closes the window after that time, so that an unattended run
// ends by itself.
void ScheduleExitHook(HWND window) {
  const char* value = std::getenv("VEKO_EXIT_AFTER_MS");
  if (!value || !*value) return;
  char* end = nullptr;
  const unsigned long ms = std::strtoul(value, &end, 10);
  if (*end != '\0' || ms == 0 || ms > 0x7FFFFFFFul) return;
  ::SetTimer(window, kExitAfterTimerId, static_cast<UINT>(ms), &CloseForExitHook);
}

}  // namespace

int main(int argc, char** argv) {
  InstallCreateProcessHook();
  // The log needs no set-up: its lock is a static object.
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  g_userManager.SetRole(VEKO_START_ROLE);
  RegisterComComponents(VEKO_START_ROLE);
  InstallCrashFilter();
  if (argc < 1) return 10;

  BrowserEngine engine;
  const int subProcessCode = engine.ExecuteProcess(argc, argv, instance);
  if (subProcessCode >= 0) return subProcessCode;

  // Windows of this thread go on screen from here on, browsers into them.
  if (!GtkDisplay::Install()) return FailStart(L"no display: the classroom window cannot be shown");
  GtkCefWindowBackend::Install();
  engine.Initialize();

  CPaintManagerUI::SetInstance(instance);
  CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath());

  CreateLogFolders();
  DeleteOldLogFolders(LocalDate(L"%Y%m%d").c_str());
  DeleteLogFiles(GetExeDirectory().c_str());

  const int role = g_userManager.GetRole();
  auto window = std::make_unique<CMainWindow>();
  g_mainWindow = window.get();
  if (!window->Create(nullptr, CMainWindow::TitleFor(role), kFrameStyle, 0, 0, 0, 0, 0)) {
    g_mainWindow = nullptr;
    const int code = FailStart(L"the classroom window could not be created from the skin " +
                               std::wstring(CMainWindow::SkinFileFor(role)));
    ShutDownClient(window);
    engine.Shutdown();
    return code;
  }
  window->SetIcon(kClientIcon);
  window->CenterWindow();
  window->ShowWindow(true, true);
  window->BrowserChild().ShowWindow(true, true);
  ScheduleExitHook(window->GetHWND());

  CPaintManagerUI::MessageLoop();

  ShutdownWatchdog watchdog(kShutdownLimit);
  if (!ShutDownClient(window)) {
    std::fprintf(stderr, "VekoLiveClient: a classroom worker did not end, exit %d\n", ShutdownWatchdog::kExitCode);
    _exit(ShutdownWatchdog::kExitCode);
  }
  CPaintManagerUI::Term();
  engine.Shutdown();
  RemoveCreateProcessHook();
  LogLine(L"------------ExeEnd-----------");
  return 0;
}
