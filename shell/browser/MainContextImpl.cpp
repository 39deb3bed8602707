#include "shell/browser/MainContextImpl.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/Log.h"
#include "platform/cef/CefDisplay.h"
#include "platform/cef/CefPaths.h"
#include "veko/BuildConfig.h"

namespace client {

MainContextImpl::MainContextImpl(CefRefPtr<CefCommandLine> commandLine, bool terminateWhenAllWindowsClosed)
    : commandLine_(commandLine), terminateWhenAllWindowsClosed_(terminateWhenAllWindowsClosed) {
  if (commandLine_ && commandLine_->HasSwitch("url")) mainUrl_ = commandLine_->GetSwitchValue("url").ToString();
  if (mainUrl_.empty()) mainUrl_ = VEKO_DEFAULT_START_URL;
  if (commandLine_ && commandLine_->HasSwitch("background-color")) {
    cef_color_t parsed = backgroundColor_;
    if (CefDisplay::ParseCssColor(commandLine_->GetSwitchValue("background-color"), parsed)) backgroundColor_ = parsed;
  }
}

MainContextImpl::~MainContextImpl() = default;

// Paths use "/" where the Windows build wrote "\": no file name here holds a backslash.
std::string MainContextImpl::WorkingDirectoryPath() {
  char buffer[4096];
  if (!getcwd(buffer, sizeof(buffer))) return std::string();
  std::string path = buffer;
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string MainContextImpl::ConsoleLogFilePath() { return WorkingDirectoryPath() + "console.log"; }

// The user's documents folder as the desktop names it (XDG user directories), created when missing.
std::string MainContextImpl::DownloadFilePath(const std::string& fileName) {
  std::string folder = CefUserDocumentsFolder();
  if (folder.empty()) return std::string();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder, error)) return std::string();
  if (folder.back() == '/') folder.pop_back();
  return folder + "/" + fileName;
}

void MainContextImpl::FillEngineSettings(CefSettings& settings) {
  settings.multi_threaded_message_loop = commandLine_->HasSwitch("multi-threaded-message-loop");
  settings.cache_path = commandLine_->GetSwitchValue("cache-path");
  if (commandLine_->HasSwitch("off-screen-rendering-enabled")) settings.windowless_rendering_enabled = true;
  settings.background_color = backgroundColor_;
}

void MainContextImpl::FillBrowserSettings(CefBrowserSettings& settings) {
  if (commandLine_->HasSwitch("off-screen-frame-rate"))
    settings.windowless_frame_rate = std::atoi(commandLine_->GetSwitchValue("off-screen-frame-rate").c_str());
}

void MainContextImpl::FillOffscreenSettings(OsrRendererSettings& settings) {
  settings.transparent = commandLine_->HasSwitch("transparent-painting-enabled");
  settings.show_update_rect = commandLine_->HasSwitch("show-update-rect");
  settings.background_color = backgroundColor_;
}

bool MainContextImpl::Initialize(const CefMainArgs& args, const CefSettings& settings, CefRefPtr<CefApp> application,
                                 void* windowsSandboxInfo) {
  if (!CefInitialize(args, settings, application, windowsSandboxInfo)) {
    WriteLog(L"The browser engine did not start: no page can be shown", 1);
    return false;
  }
  // The manager must come after the engine is up.
  rootWindowManager_ = std::make_unique<RootWindowManager>(terminateWhenAllWindowsClosed_);
  initialized_ = true;
  return true;
}

void MainContextImpl::Shutdown() {
  rootWindowManager_.reset();
  CefShutdown();
  shutDown_ = true;
}

}  // namespace client
