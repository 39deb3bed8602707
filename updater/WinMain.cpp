// Entry of the updater VekoUpdate. Started by the client with one argument "<URL>,<version>"; shows
// the download, checks and installs the package and starts the new client from "current".
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Log.h"
#include "app/ProgramVersion.h"
#include "app/UpdateVersion.h"
#include "app/text/TextConversions.h"
#include "platform/dui/CPaintManagerUI.h"
#include "platform/win32/gtk/GtkDisplay.h"
#include "platform/win32/libloaderapi.h"
#include "platform/win32/winuser.h"
#include "updater/ClassUpdateDlg.h"
#include "updater/ClientLauncher.h"
#include "updater/UpdaterGlobals.h"

namespace {

void Log(const std::string& text) { WriteLog(WidenString("VekoUpdate: " + text).c_str(), 1); }

// The folder of the program file itself (never the test override): the install is found from it.
std::string OwnFolder() {
  // /proc/self/exe names the running binary whatever the working directory or argv[0] is; on
  // failure the result is empty, which Locate turns into nullopt.
  std::error_code ec;
  const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

// Checks the request, runs the window's message loop until it ends, and only then starts the new
// client. Every path returns 0, so the outcome can be read from the log but not from the exit
// code.
int main(int argc, char** argv) {
  if (argc != 2 || !argv[1] || !*argv[1]) {
    Log("no command line: nothing to do");
    return 0;
  }
  std::string why;
  const auto request = ParseUpdaterCommandLine(argv[1], &why);
  if (!request) {
    Log("command line refused: " + why);
    return 0;
  }
  const std::string own = NarrowString(std::wstring(GetProgramVersion().GetString()));
  // Checked before any window or download exists, so an offer that is not newer ends here without
  // being fetched.
  if (!IsNewerThanProgram(WidenString(request->version))) {
    Log("offer " + request->version + " refused: not above the running " + own);
    return 0;
  }
  g_downloadUrl = WidenString(request->url);
  g_newVersion = WidenString(request->version);
  // Taken before the download begins and kept until after the message loop, where it identifies
  // the process to wait for.
  const pid_t startingClient = ClientLauncher::StartingClient();

  if (!GtkDisplay::Install()) {
    Log("no display: the updater window cannot be shown");
    return 0;
  }
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  CPaintManagerUI::SetInstance(instance);
  CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath());

  // Locate may give nullopt, for instance for a build folder; the window is created all the same.
  auto window = std::make_unique<ClassUpdateDlg>(*request, VersionedInstall::Locate(OwnFolder()), PackageVerifier::Pinned());
  if (!window->Create(nullptr, L"PhotoViewer", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0)) {
    Log("the window could not be created from the skin ClassUpdate.xml");
    return 0;
  }
  window->CenterWindow();
  // Has to be set before StartUpdate, since the download thread reports only while a window is
  // set.
  g_progressWindow = window->GetHWND();
  window->StartUpdate();

  CPaintManagerUI::MessageLoop();

  // Work is stopped first, then the results are read, then the window is destroyed, and the
  // toolkit is shut down last. The results must be fetched before reset() because the window
  // provides them.
  window->StopWork();
  const bool installed = window->Installed();
  const auto install = window->Install();
  window.reset();
  CPaintManagerUI::Term();

  if (installed && install) {
    // A timeout is only logged; the new client is started anyway.
    if (!ClientLauncher::WaitForEnd(startingClient, ClientLauncher::kWaitForClient))
      Log("the client that started the update is still running after 15 s");
    const pid_t client = ClientLauncher::Start(install->Root());
    if (client == 0) {
      Log("the new client could not be started");
    } else {
      Log("started the client of versions/" + install->CurrentVersion() + " (pid " + std::to_string(client) + ")");
    }
  }
  return 0;
}
