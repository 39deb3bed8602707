// The browser engine of the client process: the split between the browser process and the
// engine's sub-processes, then the engine's start and shutdown in the browser process.
#pragma once

#include <memory>

#include "platform/cef/CefApp.h"
#include "platform/cef/CefCommandLine.h"
#include "platform/cef/CefMainArgs.h"
#include "platform/win32/wintypes.h"

namespace client {
class MainContextImpl;
class MainMessageLoopMultithreadedWin;
}  // namespace client

class BrowserEngine {
 public:
  BrowserEngine();
  ~BrowserEngine();
  BrowserEngine(const BrowserEngine&) = delete;
  BrowserEngine& operator=(const BrowserEngine&) = delete;

  // The process split: the run's exit code when it was a sub-process of the engine (0 or more),
  // else -1 and this is the browser process.
  int ExecuteProcess(int argc, char** argv, HINSTANCE instance);
  // The main context with the engine's settings (no sandbox, the multi-threaded loop object).
  void Initialize();
  // The engine's shutdown, then its loop object and main context.
  void Shutdown();

 private:
  CefMainArgs m_mainArgs;
  CefRefPtr<CefCommandLine> m_commandLine;
  CefRefPtr<CefApp> m_application;
  std::unique_ptr<client::MainContextImpl> m_context;
  std::unique_ptr<client::MainMessageLoopMultithreadedWin> m_messageLoop;
};
