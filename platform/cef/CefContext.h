// The engine state of the browser process: the WebKit web context, the application, the custom
// schemes with their handler factories and the live browsers. Main thread only, unless noted.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <webkit2/webkit2.h>

#include "platform/cef/CefApp.h"
#include "platform/cef/CefSchemeHandlerFactory.h"
#include "platform/cef/CefSchemeRegistrar.h"
#include "platform/cef/CefTask.h"

class CefBrowserImpl;

class CefContext {
 public:
  // Null before CefInitialize and after CefShutdown.
  static CefContext* Get();
  // Any thread: the thread that initialised the engine, or the process's first thread before.
  static cef_platform_thread_id_t UiThreadId();

  static bool Initialize(const CefMainArgs& args, const CefSettings& settings, CefRefPtr<CefApp> app);
  static void Shutdown();
  ~CefContext();

  WebKitWebContext* WebContext() const { return webContext_; }
  const CefSettings& Settings() const { return settings_; }
  CefRefPtr<CefApp> App() const { return app_; }
  const std::string& ExtensionDirectory() const { return extensionDir_; }

  int AddBrowser(CefBrowserImpl* browser);
  void RemoveBrowser(int id);
  CefRefPtr<CefBrowserImpl> BrowserForView(WebKitWebView* view);
  CefRefPtr<CefBrowserImpl> BrowserForWindow(HWND window);
  // A custom scheme with a handler here.
  bool HasScheme(const std::string& scheme) const;
  // Whether web processes run in their sandbox: on, unless running as root (bubblewrap cannot
  // build its namespaces then) or VEKO_WEB_SANDBOX=off is set.
  static bool SandboxWanted();
  static bool SandboxWantedFor(bool runningAsRoot, const char* setting);

  // Any thread.
  CefRefPtr<CefSchemeHandlerFactory> FactoryFor(const std::string& scheme, const std::string& domain);

  // Any thread: factories registered before CefInitialize are kept for it.
  static bool RegisterFactoryAnyTime(const std::string& scheme, const std::string& domain,
                                     CefRefPtr<CefSchemeHandlerFactory> factory);
  static void ClearFactoriesAnyTime();
  // Any thread: the private schemes of the local origins, with WebKit (CefLocalOrigins.h).
  static void RegisterPrivateSchemesAnyTime();

 private:
  CefContext() = default;
  bool Start(const CefMainArgs& args, const CefSettings& settings, CefRefPtr<CefApp> app);
  void RegisterSchemeWithWebKit(const std::string& scheme);
  static void OnInitializeWebExtensions(WebKitWebContext* context, gpointer self);
  static void OnDownloadStarted(WebKitWebContext* context, WebKitDownload* download, gpointer self);

  WebKitWebContext* webContext_ = nullptr;
  CefSettings settings_;
  CefRefPtr<CefApp> app_;
  CefSchemeRegistrar registrar_;
  std::string extensionDir_;
  std::vector<std::string> webkitSchemes_;
  std::map<int, CefRefPtr<CefBrowserImpl>> browsers_;
  int nextBrowserId_ = 1;
};
