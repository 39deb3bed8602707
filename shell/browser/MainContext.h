// The browser process's one context: settings from the command line, engine start and stop, the
// root-window manager and the process-wide paths.
#pragma once

#include <string>

#include "platform/cef/CefBrowserSettings.h"
#include "platform/cef/CefSettings.h"
#include "platform/cef/CefTypes.h"
#include "shell/browser/OsrRendererSettings.h"

namespace client {

class RootWindowManager;

class MainContext {
 public:
  // Null before construction and after destruction.
  static MainContext* Get();

  virtual std::string ConsoleLogFilePath() = 0;
  virtual std::string DownloadFilePath(const std::string& fileName) = 0;
  virtual std::string WorkingDirectoryPath() = 0;
  virtual std::string StartUrl() = 0;
  virtual cef_color_t PageBackgroundColor() = 0;
  virtual void FillEngineSettings(CefSettings& settings) = 0;
  virtual void FillBrowserSettings(CefBrowserSettings& settings) = 0;
  virtual void FillOffscreenSettings(OsrRendererSettings& settings) = 0;
  virtual RootWindowManager* WindowManager() = 0;

  MainContext(const MainContext&) = delete;
  MainContext& operator=(const MainContext&) = delete;

 protected:
  MainContext();
  virtual ~MainContext();
};

}  // namespace client
