/*
 * Starts and stops the WebKitGTK engine for the process and routes its events: custom scheme
 * requests and downloads go to their job classes, and web process starts go to the application's
 * handler. CefInitialize builds a CefContext, which becomes visible through Get only once Start
 * has succeeded; CefShutdown destroys it. Handler factories sit in a separate locked map that
 * outlives the context, so they can be set before, during or after its life. Work that needs the
 * context from another thread is posted to the UI thread and looks the context up again there.
 */
#include "platform/cef/CefContext.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/cef/CefBrowserImpl.h"
#include "platform/cef/CefDownloadJob.h"
#include "platform/cef/CefEngineWorkScope.h"
#include "platform/cef/CefLocalOrigins.h"
#include "platform/cef/CefSchemeRequestJob.h"
#include "platform/win32/ProgramPath.h"
#include "platform/win32/synchapi.h"

namespace {

std::unique_ptr<CefContext> g_context;
// Zero while no engine is initialised. Atomic because UiThreadId may be called from other threads.
std::atomic<cef_platform_thread_id_t> g_uiThread{0};
GMainLoop* g_runLoop = nullptr;

// Factories live outside the context so that they may be registered before CefInitialize.
std::mutex g_factoryLock;
// Keyed by (scheme, domain), both in lower case. An empty domain serves the scheme's domains that
// have no entry of their own.
std::map<std::pair<std::string, std::string>, CefRefPtr<CefSchemeHandlerFactory>> g_factories;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Schemes WebKit serves itself and will not hand to a custom handler.
bool IsReservedScheme(const std::string& scheme) {
  static const char* reserved[] = {"http", "https", "file", "data", "blob", "about", "javascript", "ws", "wss"};
  return std::any_of(std::begin(reserved), std::end(reserved), [&](const char* r) { return scheme == r; });
}

void OnSchemeRequest(WebKitURISchemeRequest* request, gpointer) { CefSchemeRequestJob::Start(request); }

}  // namespace

CefContext* CefContext::Get() { return g_context.get(); }

cef_platform_thread_id_t CefContext::UiThreadId() {
  cef_platform_thread_id_t id = g_uiThread.load();
  // On Linux the first thread's id equals the process id.
  return id != 0 ? id : static_cast<cef_platform_thread_id_t>(getpid());
}

bool CefContext::Initialize(const CefMainArgs& args, const CefSettings& settings, CefRefPtr<CefApp> app) {
  // A second call while the engine runs fails and leaves the running context as it is.
  if (g_context) return false;
  std::unique_ptr<CefContext> context(new CefContext());
  if (!context->Start(args, settings, app)) return false;
  g_context = std::move(context);
  g_uiThread = CefCurrentPlatformThreadId();
  if (app) {
    if (CefRefPtr<CefBrowserProcessHandler> handler = app->GetBrowserProcessHandler()) {
      CefPostTask(TID_UI, CefCreateClosureTask([handler] {
        // The engine may have been shut down before this task gets its turn.
        if (Get()) handler->OnContextInitialized();
      }));
    }
  }
  return true;
}

bool CefContext::Start(const CefMainArgs& args, const CefSettings& settings, CefRefPtr<CefApp> app) {
  int argc = args.argc;
  char** argv = args.argv;
  // Fails when GTK cannot open a display; nothing else has been set up by then.
  if (!gtk_init_check(argc > 0 ? &argc : nullptr, argc > 0 ? &argv : nullptr)) return false;

  settings_ = settings;
  app_ = app;

  // This is the shared command line, so switches the application adds here also appear in the copy
  // made for each web process start. The registrar must be filled before the scheme loop below
  // reads it.
  CefRefPtr<CefCommandLine> commandLine = CefCommandLine::GetGlobalCommandLine();
  if (app_) {
    app_->OnBeforeCommandLineProcessing(CefString(), commandLine);
    app_->OnRegisterCustomSchemes(&registrar_);
  }

  WebKitWebsiteDataManager* dataManager = nullptr;
  // With a cache path, website data is kept on disk under it, with caches in its "cache"
  // subfolder. Without one, the data lives in memory only and ends with the context.
  if (!settings.cache_path.empty()) {
    std::string base = settings.cache_path.ToString();
    dataManager = webkit_website_data_manager_new("base-data-directory", base.c_str(), "base-cache-directory",
                                                  (base + "/cache").c_str(), nullptr);
  } else {
    dataManager = webkit_website_data_manager_new_ephemeral();
  }
  webContext_ = webkit_web_context_new_with_website_data_manager(dataManager);
  // The web context holds its own reference to the data manager.
  g_object_unref(dataManager);

  // settings.no_sandbox names the Windows engine's sandbox; the web processes' own is decided here.
  webkit_web_context_set_sandbox_enabled(webContext_, SandboxWanted());
  g_signal_connect(webContext_, "download-started", G_CALLBACK(OnDownloadStarted), this);

  extensionDir_ = settings.extension_dir_path.empty() ? ProgramPath::ProgramFolder() + "cef-extensions"
                                                      : settings.extension_dir_path.ToString();
  g_signal_connect(webContext_, "initialize-web-extensions", G_CALLBACK(OnInitializeWebExtensions), this);

  WebKitSecurityManager* security = webkit_web_context_get_security_manager(webContext_);
  for (const auto& scheme : registrar_.Schemes()) {
    if (IsReservedScheme(scheme.name)) continue;
    if (scheme.isLocal) webkit_security_manager_register_uri_scheme_as_local(security, scheme.name.c_str());
    if (scheme.isDisplayIsolated)
      webkit_security_manager_register_uri_scheme_as_display_isolated(security, scheme.name.c_str());
    if (scheme.isStandard) webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.name.c_str());
    RegisterSchemeWithWebKit(scheme.name);
  }
  // Factories registered before CefInitialize had no context to register their schemes with, so
  // that happens here. The names are copied first, so WebKit is not called under the lock. A
  // scheme with factories for two domains is listed twice, but registered once.
  std::vector<std::string> factorySchemes;
  {
    std::lock_guard<std::mutex> guard(g_factoryLock);
    for (const auto& entry : g_factories) factorySchemes.push_back(entry.first.first);
  }
  for (const auto& scheme : factorySchemes) RegisterSchemeWithWebKit(scheme);
  for (const auto& scheme : cef_local::PrivateSchemes()) RegisterSchemeWithWebKit(scheme);
  return true;
}

void CefContext::RegisterPrivateSchemesAnyTime() {
  auto registerOnUi = [] {
    // Without a context there is nothing to do: Start registers the private schemes itself.
    if (CefContext* context = Get())
      for (const auto& scheme : cef_local::PrivateSchemes()) context->RegisterSchemeWithWebKit(scheme);
  };
  if (CefCurrentlyOn(TID_UI)) registerOnUi();
  else CefPostTask(TID_UI, CefCreateClosureTask(registerOnUi));
}

bool CefContext::SandboxWantedFor(bool runningAsRoot, const char* setting) {
  // Only the exact text "off" counts: a null setting, "OFF" or "0" leaves the sandbox on. Root
  // turns it off whatever the setting.
  return !runningAsRoot && !(setting && std::string(setting) == "off");
}

bool CefContext::SandboxWanted() {
  // Decided once per process, so a later change of the environment has no effect and the notice is
  // printed at most once. If both reasons apply, the notice names the variable.
  static const bool wanted = [] {
    const char* setting = std::getenv("VEKO_WEB_SANDBOX");
    const bool off = setting && std::string(setting) == "off";
    const bool root = geteuid() == 0;
    if (!SandboxWantedFor(root, setting)) {
      std::fprintf(stderr, "[cef] web-process sandbox off (%s)\n", off ? "VEKO_WEB_SANDBOX=off" : "running as root");
      OutputDebugStringA(off ? "[cef] web-process sandbox off: VEKO_WEB_SANDBOX=off\n"
                             : "[cef] web-process sandbox off: running as root\n");
    }
    return SandboxWantedFor(root, setting);
  }();
  return wanted;
}

bool CefContext::HasScheme(const std::string& scheme) const {
  // Stays true after the scheme's factories are removed, because webkitSchemes_ never shrinks.
  return std::find(webkitSchemes_.begin(), webkitSchemes_.end(), scheme) != webkitSchemes_.end();
}

void CefContext::OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  CefEngineWorkScope engineWork;
  CefDownloadJob::Start(download);
}

void CefContext::RegisterSchemeWithWebKit(const std::string& scheme) {
  // WebKit accepts a scheme only once per context, and several callers may pass the same one.
  if (std::find(webkitSchemes_.begin(), webkitSchemes_.end(), scheme) != webkitSchemes_.end()) return;
  webkitSchemes_.push_back(scheme);
  webkit_web_context_register_uri_scheme(webContext_, scheme.c_str(), OnSchemeRequest, nullptr, nullptr);
}

void CefContext::OnInitializeWebExtensions(WebKitWebContext* context, gpointer self) {
  auto* me = static_cast<CefContext*>(self);
  CefEngineWorkScope engineWork;
  webkit_web_context_set_web_extensions_directory(context, me->extensionDir_.c_str());
  CefRefPtr<CefListValue> extraInfo = CefListValue::Create();
  if (me->app_) {
    if (CefRefPtr<CefBrowserProcessHandler> handler = me->app_->GetBrowserProcessHandler()) {
      // A copy, so that the type switch and the handler's changes stay out of the shared command
      // line.
      CefRefPtr<CefCommandLine> child = CefCommandLine::GetGlobalCommandLine()->Copy();
      child->AppendSwitchWithValue("type", "renderer");
      handler->OnBeforeChildProcessLaunch(child);
      handler->OnRenderProcessThreadCreated(extraInfo);
    }
  }
  // (extra information of the application, origins the browser process serves itself)
  GVariantBuilder extra, origins;
  g_variant_builder_init(&extra, G_VARIANT_TYPE("as"));
  for (size_t i = 0; i < extraInfo->GetSize(); ++i) g_variant_builder_add(&extra, "s", extraInfo->GetString(i).c_str());
  g_variant_builder_init(&origins, G_VARIANT_TYPE("as"));
  for (const auto& origin : cef_local::Origins()) g_variant_builder_add(&origins, "s", origin.c_str());
  // The extension must unpack the same "(asas)" layout, in this order. g_variant_new consumes both
  // builders, and WebKit takes over the floating variant, so nothing is freed here.
  webkit_web_context_set_web_extensions_initialization_user_data(
      context, g_variant_new("(asas)", &extra, &origins));
}

CefContext::~CefContext() {
  // The loop walks a copy, so a RemoveBrowser call while a browser closes cannot invalidate the
  // iteration. The copy also keeps the browsers alive until the destructor ends.
  auto browsers = browsers_;
  for (auto& [id, browser] : browsers) browser->CloseNow();
  browsers_.clear();
  // Released after the browsers have closed; null if Start failed before creating it.
  if (webContext_) g_object_unref(webContext_);
}

void CefContext::Shutdown() {
  // reset clears the pointer before deleting, so Get already returns null while the browsers
  // close. The UI thread id is cleared only afterwards. Factories are kept for a later
  // CefInitialize.
  g_context.reset();
  g_uiThread = 0;
}

int CefContext::AddBrowser(CefBrowserImpl* browser) {
  // Ids start at 1 and are not reused within a context. The map's reference keeps the browser
  // alive until RemoveBrowser or shutdown.
  int id = nextBrowserId_++;
  browsers_[id] = browser;
  return id;
}

void CefContext::RemoveBrowser(int id) { browsers_.erase(id); }

CefRefPtr<CefBrowserImpl> CefContext::BrowserForView(WebKitWebView* view) {
  for (auto& [id, browser] : browsers_)
    if (browser->View() == view) return browser;
  return nullptr;
}

CefRefPtr<CefBrowserImpl> CefContext::BrowserForWindow(HWND window) {
  // A browser's window handle starts as null, so a null argument could otherwise match one without
  // a window.
  if (!window) return nullptr;
  for (auto& [id, browser] : browsers_)
    if (browser->WindowHandle() == window) return browser;
  return nullptr;
}

bool CefContext::RegisterFactoryAnyTime(const std::string& schemeIn, const std::string& domainIn,
                                        CefRefPtr<CefSchemeHandlerFactory> factory) {
  std::string scheme = Lower(schemeIn), domain = Lower(domainIn);
  if (scheme.empty() || IsReservedScheme(scheme)) return false;
  {
    std::lock_guard<std::mutex> guard(g_factoryLock);
    // A null factory removes the entry, and the call succeeds even if there was none. The scheme
    // itself stays registered with WebKit.
    if (factory) g_factories[{scheme, domain}] = factory;
    else g_factories.erase({scheme, domain});
  }
  if (factory) {
    // The scheme is captured by value, since a posted task can run after this call has returned.
    // Before CefInitialize it finds no context, and Start picks the factory up from the map.
    auto registerOnUi = [scheme] {
      if (CefContext* context = Get()) context->RegisterSchemeWithWebKit(scheme);
    };
    if (CefCurrentlyOn(TID_UI)) registerOnUi();
    else CefPostTask(TID_UI, CefCreateClosureTask(registerOnUi));
  }
  return true;
}

void CefContext::ClearFactoriesAnyTime() {
  std::lock_guard<std::mutex> guard(g_factoryLock);
  g_factories.clear();
}

CefRefPtr<CefSchemeHandlerFactory> CefContext::FactoryFor(const std::string& schemeIn, const std::string& domainIn) {
  std::string scheme = Lower(schemeIn), domain = Lower(domainIn);
  std::lock_guard<std::mutex> guard(g_factoryLock);
  // An exact domain wins over the empty one. With factories for ("app", "") and ("app", "a"),
  // domain "A" gets the second and "b" the first.
  auto it = g_factories.find({scheme, domain});
  if (it != g_factories.end()) return it->second;
  it = g_factories.find({scheme, std::string()});
  return it != g_factories.end() ? it->second : nullptr;
}

// ---- Process-level entry points --------------------------------------------------------------

int CefExecuteProcess(const CefMainArgs&, CefRefPtr<CefApp>, void*) { return -1; }

bool CefInitialize(const CefMainArgs& args, const CefSettings& settings, CefRefPtr<CefApp> application, void*) {
  return CefContext::Initialize(args, settings, application);
}

void CefShutdown() { CefContext::Shutdown(); }

void CefRunMessageLoop() {
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  // Set before the loop runs, so that a task dispatched by it can find the loop to quit.
  g_runLoop = loop;
  g_main_loop_run(loop);
  g_runLoop = nullptr;
  g_main_loop_unref(loop);
}

void CefQuitMessageLoop() {
  auto quit = [] {
    // With no loop running, the request is dropped; it does not stop a loop started later.
    if (g_runLoop) g_main_loop_quit(g_runLoop);
  };
  if (CefCurrentlyOn(TID_UI)) quit();
  else CefPostTask(TID_UI, CefCreateClosureTask(quit));
}

// Does one pass without blocking, for a caller that drives its own loop; returns at once when
// nothing is ready.
void CefDoMessageLoopWork() { g_main_context_iteration(nullptr, FALSE); }

// GDK reads the scale from the X server and GDK_SCALE itself; nothing to switch on.
void CefEnableHighDPISupport() {}

bool CefRegisterSchemeHandlerFactory(const CefString& schemeName, const CefString& domainName,
                                     CefRefPtr<CefSchemeHandlerFactory> factory) {
  return CefContext::RegisterFactoryAnyTime(schemeName.ToString(), domainName.ToString(), factory);
}

bool CefClearSchemeHandlerFactories() {
  CefContext::ClearFactoriesAnyTime();
  return true;
}
