// The application object and the process-level entry points of the engine.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefBrowserProcessHandler.h"
#include "platform/cef/CefCommandLine.h"
#include "platform/cef/CefMainArgs.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefRenderProcessHandler.h"
#include "platform/cef/CefResourceBundleHandler.h"
#include "platform/cef/CefSchemeRegistrar.h"
#include "platform/cef/CefSettings.h"
#include "platform/cef/CefString.h"

class CefApp : public virtual CefBaseRefCounted {
 public:
  // processType is empty for the browser process.
  virtual void OnBeforeCommandLineProcessing(const CefString& processType, CefRefPtr<CefCommandLine> commandLine) {
    (void)processType;
    (void)commandLine;
  }
  virtual void OnRegisterCustomSchemes(CefRawPtr<CefSchemeRegistrar> registrar) { (void)registrar; }
  virtual CefRefPtr<CefResourceBundleHandler> GetResourceBundleHandler() { return nullptr; }
  virtual CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() { return nullptr; }
  virtual CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() { return nullptr; }
};

// WebKit starts its own web processes, so this process is never a sub-process: always -1.
int CefExecuteProcess(const CefMainArgs& args, CefRefPtr<CefApp> application, void* windowsSandboxInfo);
// Creates the web context. On the thread that runs the GTK main loop; false when already done
// or when GTK cannot open a display.
bool CefInitialize(const CefMainArgs& args, const CefSettings& settings, CefRefPtr<CefApp> application,
                   void* windowsSandboxInfo);
// Closes every browser and drops the web context.
void CefShutdown();
// Iterates the GTK main loop until CefQuitMessageLoop.
void CefRunMessageLoop();
void CefQuitMessageLoop();
void CefDoMessageLoopWork();
void CefEnableHighDPISupport();
inline void cef_enable_highdpi_support() { CefEnableHighDPISupport(); }
