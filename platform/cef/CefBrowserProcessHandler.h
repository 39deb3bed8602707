// Browser-process callbacks of the application.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefCommandLine.h"
#include "platform/cef/CefListValue.h"
#include "platform/cef/CefPrintHandler.h"
#include "platform/cef/CefRefPtr.h"

class CefBrowserProcessHandler : public virtual CefBaseRefCounted {
 public:
  // On the UI thread, once, at the end of CefInitialize.
  virtual void OnContextInitialized() {}
  // Before each web process starts; the command line is informative only (WebKit starts it).
  virtual void OnBeforeChildProcessLaunch(CefRefPtr<CefCommandLine> commandLine) { (void)commandLine; }
  // Before each web process starts; the strings of the list reach the extension.
  virtual void OnRenderProcessThreadCreated(CefRefPtr<CefListValue> extraInfo) { (void)extraInfo; }
  virtual CefRefPtr<CefPrintHandler> GetPrintHandler() { return nullptr; }
};
