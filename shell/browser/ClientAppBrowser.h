// Application object of the browser process.
#pragma once

#include <set>

#include "platform/cef/CefBrowserProcessHandler.h"
#include "platform/cef/CefListValue.h"
#include "platform/cef/CefPrintHandler.h"
#include "shell/browser/ClientApp.h"

namespace client {

class ClientAppBrowser : public ClientApp, public CefBrowserProcessHandler {
 public:
  class Delegate : public virtual CefBaseRefCounted {
   public:
    virtual void OnContextInitialized(CefRefPtr<ClientAppBrowser> app) { (void)app; }
    virtual void OnBeforeChildProcessLaunch(CefRefPtr<ClientAppBrowser> app, CefRefPtr<CefCommandLine> commandLine) {
      (void)app, (void)commandLine;
    }
    virtual void OnRenderProcessThreadCreated(CefRefPtr<ClientAppBrowser> app, CefRefPtr<CefListValue> extraInfo) {
      (void)app, (void)extraInfo;
    }
  };
  using DelegateSet = std::set<CefRefPtr<Delegate>>;

  ClientAppBrowser() = default;

  // CefApp
  void OnBeforeCommandLineProcessing(const CefString& processType, CefRefPtr<CefCommandLine> commandLine) override;
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override { return this; }

  // CefBrowserProcessHandler
  void OnContextInitialized() override;
  void OnBeforeChildProcessLaunch(CefRefPtr<CefCommandLine> commandLine) override;
  void OnRenderProcessThreadCreated(CefRefPtr<CefListValue> extraInfo) override;
  CefRefPtr<CefPrintHandler> GetPrintHandler() override { return printHandler_; }

  size_t DelegateCount() const { return delegates_.size(); }

 private:
  // The client makes no delegates and has no print handler on this platform.
  static void CreateDelegates(DelegateSet& delegates) { (void)delegates; }
  static CefRefPtr<CefPrintHandler> CreatePrintHandler() { return nullptr; }

  DelegateSet delegates_;
  CefRefPtr<CefPrintHandler> printHandler_;

  IMPLEMENT_REFCOUNTING(ClientAppBrowser);
};

}  // namespace client
