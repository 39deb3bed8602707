// Entry of the classroom client. The same program would be every sub-process of the browser engine
// as well; here the engine starts its own web processes, so this is always the browser process.
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <memory>
#include <string>

#include "app/ComRegistration.h"
#include "app/crash/CrashHandler.h"
#include "app/FileHelpers.h"
#include "app/net/HttpDownloadThread.h"
#include "app/Log.h"
#include "app/OldFileCleanup.h"
#include "app/ProcessHook.h"
#include "app/ProgramFolder.h"
#include "app/main/StartWindow.h"
#include "media/im/UserManager.h"
#include "platform/cef/CefApp.h"
#include "platform/cef/CefCommandLine.h"
#include "platform/cef/CefMainArgs.h"
#include "platform/cef/CefSettings.h"
#include "platform/dui/CPaintManagerUI.h"
#include "platform/win32/errhandlingapi.h"
#include "platform/win32/fileapi.h"
#include "platform/win32/gtk/GtkDisplay.h"
#include "platform/win32/gtk/cef/GtkCefWindowBackend.h"
#include "platform/win32/libloaderapi.h"
#include "platform/win32/winuser.h"
#include "shell/browser/ClientApp.h"
#include "shell/browser/ClientAppBrowser.h"
#include "shell/browser/ClientAppOther.h"
#include "shell/browser/MainContextImpl.h"
#include "shell/browser/MainMessageLoopMultithreadedWin.h"

namespace {

constexpr int kStartRole = 3;  // student; the lesson entry sets the real role later
constexpr UINT_PTR kExitAfterTimerId = 0x5645;

void LogLine(const wchar_t* text) { WriteLog(text, 1); }

std::wstring LocalDate(const wchar_t* format) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  wchar_t text[32] = {};
  std::wcsftime(text, sizeof text / sizeof text[0], format, &local);
  return text;
}

// A failed registration is logged and the start goes on: chat pictures and capture then fail
// where they are used.
void RegisterComComponents() {
  if (RegisterComDll((GetExeDirectory() + L"ImageOleCtrl.dll").c_str()) == 0) {
    LogLine(L"ImageOle.DLL COM组件注册失败，应用程序无法完成初始化操作！");
    wchar_t error[16];
    std::swprintf(error, sizeof error / sizeof error[0], L"%d", static_cast<int>(GetLastError()));
    LogLine(error);
    if (RegisterComDll((GetExeDirectory() + L"ImageOleCtrlEx.dll").c_str()) != 0)
      LogLine(L"ImageOleEx.DLL COM组件注册成功！");
  }
  if (g_userManager.GetRole() == 1) {
    const int recorder = RegisterComDll(L"screen-capture-recorder.dll");
    const int sniffer = RegisterComDll(L"audio_sniffer.dll");
    if (recorder == 0 || sniffer == 0)
      LogLine(L"screen-capture-recorder.dll COM组件注册失败，应用程序无法完成初始化操作！");
  }
}

CefRefPtr<CefApp> CreateApplication(CefRefPtr<CefCommandLine> commandLine) {
  switch (client::ClientApp::ClassifyProcess(commandLine)) {
    case client::ClientApp::BrowserProcess:
      return new client::ClientAppBrowser();
    case client::ClientApp::OtherProcess:
      return new client::ClientAppOther();
    default:
      // The renderer side lives in the web-process extension, never in this program.
      return nullptr;
  }
}

// "./log" and its day folder, relative to the working directory (the program folder when the
// client is started the usual way).
void CreateLogFolders() {
  const std::wstring logFolder = L"./log";
  if (!DirectoryExists(logFolder.c_str())) CreateDirectoryW(logFolder.c_str(), nullptr);
  const std::wstring dayFolder = logFolder + L"/" + LocalDate(L"%Y%m%d");
  if (!DirectoryExists(dayFolder.c_str())) CreateDirectoryW(dayFolder.c_str(), nullptr);
}

void CALLBACK CloseForExitHook(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(hwnd, id);
  if (hwnd) ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
  else ::PostQuitMessage(0);
}

// Test hook: VEKO_EXIT_AFTER_MS=<ms> closes the window after that time (or ends the loop when no
// window could be made), so that an unattended run ends by itself.
void ScheduleExitHook(HWND window) {
  const char* value = std::getenv("VEKO_EXIT_AFTER_MS");
  if (!value || !*value) return;
  char* end = nullptr;
  const unsigned long ms = std::strtoul(value, &end, 10);
  if (*end != '\0' || ms == 0 || ms > 0x7FFFFFFFul) return;
  ::SetTimer(window, window ? kExitAfterTimerId : 0, static_cast<UINT>(ms), &CloseForExitHook);
}

}  // namespace

int main(int argc, char** argv) {
  InstallCreateProcessHook();
  // The log needs no set-up: its lock is a static object.
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  g_userManager.SetRole(kStartRole);
  RegisterComComponents();
  InstallCrashFilter();

  // Browser-process split.
  CefEnableHighDPISupport();
  CefMainArgs mainArgs(instance);
  CefRefPtr<CefCommandLine> commandLine = CefCommandLine::CreateCommandLine();
  commandLine->InitFromArgv(argc, argv);
  CefRefPtr<CefApp> application = CreateApplication(commandLine);
  const int subProcessCode = CefExecuteProcess(mainArgs, application, nullptr);
  if (subProcessCode >= 0) return subProcessCode;

  // Windows of this thread go on screen from here on, browsers into them.
  if (GtkDisplay::Install()) GtkCefWindowBackend::Install();

  auto context = std::make_unique<client::MainContextImpl>(commandLine, true);
  CefSettings settings;
  settings.no_sandbox = true;
  context->FillEngineSettings(settings);
  // Always the multi-threaded loop object; the DirectUI loop below is what runs.
  settings.multi_threaded_message_loop = true;
  auto messageLoop = std::make_unique<client::MainMessageLoopMultithreadedWin>();
  context->Initialize(mainArgs, settings, application, nullptr);

  CPaintManagerUI::SetInstance(instance);
  CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath());

  CreateLogFolders();
  DeleteOldLogFolders(LocalDate(L"%Y%m%d").c_str());
  DeleteLogFiles(GetExeDirectory().c_str());

  // Stands in for the classroom window until that exists; a failed window still runs the loop.
  auto startWindow = std::make_unique<StartWindow>();
  ScheduleExitHook(startWindow->Open());

  CPaintManagerUI::MessageLoop();

  startWindow.reset();
  CPaintManagerUI::Term();
  context->Shutdown();
  messageLoop.reset();
  context.reset();
  RemoveCreateProcessHook();
  if (g_downloadThread.IsRunning()) g_downloadThread.Stop();
  LogLine(L"------------ExeEnd-----------");
  return 0;
}
