// The classroom window of a teacher in class, every timer running, idle for argv[1] ms (default
// 40000); prints "ready" once the window is up. The benchmark reads its CPU time meanwhile.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Globals.h"
#include "app/main/BrowserEngine.h"
#include "app/main/ClientShutdown.h"
#include "classroom/CMainWindow.h"
#include "classroom/MainWindowTimerIds.h"
#include "media/im/UserManager.h"
#include "platform/win32/gtk/GtkDisplay.h"
#include "platform/win32/gtk/cef/GtkCefWindowBackend.h"
#include "platform/win32/libloaderapi.h"

int main(int argc, char** argv) {
  const int runMs = argc > 1 ? std::atoi(argv[1]) : 40000;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  BrowserEngine engine;
  if (engine.ExecuteProcess(1, argv, instance) >= 0) return 0;
  if (!GtkDisplay::Install()) return 1;
  GtkCefWindowBackend::Install();
  engine.Initialize();
  CPaintManagerUI::SetInstance(instance);
  CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath());

  g_userManager.SetRole(1);
  auto window = std::make_unique<CMainWindow>();
  g_mainWindow = window.get();
  const DWORD style = WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
  if (!window->Create(nullptr, CMainWindow::TitleFor(1), style, 0, 0, 0, 0, 0)) return 1;
  window->CenterWindow();
  window->ShowWindow(true, true);
  window->BrowserChild().ShowWindow(true, true);
  g_uiState = 2;
  g_classState = 1;
  window->SendMessage(WM_MOVE, 0, 0);
  // The class's own clocks beside the ones the window always runs.
  for (UINT_PTR id : {MainWindowTimer::kClassClock, MainWindowTimer::kSpeakingTime, MainWindowTimer::kCountdown,
                      MainWindowTimer::kRecordingClock})
    ::SetTimer(window->GetHWND(), id, 1000, nullptr);
  ::SetTimer(window->GetHWND(), 0x4242, static_cast<UINT>(runMs), [](HWND, UINT, UINT_PTR, DWORD) { ::PostQuitMessage(0); });
  std::printf("ready\n");
  std::fflush(stdout);

  CPaintManagerUI::MessageLoop();
  ShutDownClient(window);
  engine.Shutdown();
  return 0;
}
