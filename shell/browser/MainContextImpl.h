// The main context of the client's browser process.
#pragma once

#include <memory>

#include "platform/cef/CefApp.h"
#include "platform/cef/CefCommandLine.h"
#include "shell/browser/MainContext.h"
#include "shell/browser/RootWindowManager.h"

namespace client {

class MainContextImpl : public MainContext {
 public:
  MainContextImpl(CefRefPtr<CefCommandLine> commandLine, bool terminateWhenAllWindowsClosed);
  ~MainContextImpl() override;

  std::string ConsoleLogFilePath() override;
  std::string DownloadFilePath(const std::string& fileName) override;
  std::string WorkingDirectoryPath() override;
  std::string StartUrl() override { return mainUrl_; }
  cef_color_t PageBackgroundColor() override { return backgroundColor_; }
  void FillEngineSettings(CefSettings& settings) override;
  void FillBrowserSettings(CefBrowserSettings& settings) override;
  void FillOffscreenSettings(OsrRendererSettings& settings) override;
  RootWindowManager* WindowManager() override { return rootWindowManager_.get(); }

  // Main thread, once each, in this order.
  bool Initialize(const CefMainArgs& args, const CefSettings& settings, CefRefPtr<CefApp> application,
                  void* windowsSandboxInfo);
  void Shutdown();

  bool IsInitialized() const { return initialized_; }
  bool IsShutDown() const { return shutDown_; }

 private:
  CefRefPtr<CefCommandLine> commandLine_;
  const bool terminateWhenAllWindowsClosed_;
  bool initialized_ = false;
  bool shutDown_ = false;
  std::string mainUrl_;
  cef_color_t backgroundColor_ = 0xFFFFFFFF;
  std::unique_ptr<RootWindowManager> rootWindowManager_;
};

}  // namespace client
