#include "shell/browser/ClientHandler.h"

#include "platform/cef/CefBrowserHost.h"
#include "platform/win32/processthreadsapi.h"
#include "platform/win32/synchapi.h"
#include "shell/browser/BrowserFocusHook.h"
#include "shell/browser/BrowserGlobals.h"
#include "shell/browser/BrowserWindow.h"
#include "shell/browser/MainContext.h"
#include "shell/browser/MainMessageLoop.h"
#include "shell/browser/RootWindowManager.h"
#include "shell/browser/TestRunner.h"
#include "shell/renderer/ClientRenderDelegate.h"

namespace client {

ClientHandler::ClientHandler(Delegate* delegate, bool isOsr, const std::string& startupUrl)
    : windowless_(isOsr),
      start_url_(startupUrl),
      resources_(CefResourceManager::Create()),
      delegate_(delegate),
      console_log_file_(MainContext::Get() ? MainContext::Get()->ConsoleLogFilePath() : std::string()) {
  test_runner::ConfigureResourceManager(resources_);
  cursor_changes_off_ = CefCommandLine::GetGlobalCommandLine()->HasSwitch("mouse-cursor-change-disabled");
}

ClientHandler::~ClientHandler() = default;

void ClientHandler::OnMainThread(std::function<void(Delegate&)> fn) {
  MainMessageLoop* loop = MainMessageLoop::Get();
  if (!loop || loop->RunsTasksOnCurrentThread()) {
    if (delegate_) fn(*delegate_);
    return;
  }
  // The handler stays alive for the task: the reference travels with it.
  CefRefPtr<ClientHandler> self = this;
  loop->PostCallback([self, fn] { self->OnMainThread(fn); });
}

// The engine's UI thread is the main thread here: inside engine work too the delegate goes at
// once, so no notice still on its way reaches a browser window that is gone.
void ClientHandler::ReleaseDelegate() {
  MainMessageLoop* loop = MainMessageLoop::Get();
  if (!loop || loop->RunsTasksOnCurrentThread() || CefCurrentlyOn(TID_UI)) {
    delegate_ = nullptr;
    return;
  }
  CefRefPtr<ClientHandler> self = this;
  loop->PostCallback([self] { self->ReleaseDelegate(); });
}

void ClientHandler::NotifyBrowserCreated(CefRefPtr<CefBrowser> browser) {
  OnMainThread([browser](Delegate& d) { d.OnBrowserReady(browser); });
}
void ClientHandler::NotifyBrowserClosing(CefRefPtr<CefBrowser> browser) {
  OnMainThread([browser](Delegate& d) { d.OnBrowserWillClose(browser); });
}
void ClientHandler::NotifyBrowserClosed(CefRefPtr<CefBrowser> browser) {
  OnMainThread([browser](Delegate& d) { d.OnBrowserGone(browser); });
}
void ClientHandler::NotifyAddress(const std::string& url) {
  OnMainThread([url](Delegate& d) { d.OnAddressChanged(url); });
}
void ClientHandler::NotifyTitle(const std::string& title) {
  OnMainThread([title](Delegate& d) { d.OnTitleChanged(title); });
}
void ClientHandler::NotifyFullscreen(bool fullscreen) {
  OnMainThread([fullscreen](Delegate& d) { d.OnFullscreenChanged(fullscreen); });
}
void ClientHandler::NotifyLoadingState(bool isLoading, bool canGoBack, bool canGoForward) {
  OnMainThread([=](Delegate& d) { d.OnLoadingChanged(isLoading, canGoBack, canGoForward); });
}
void ClientHandler::NotifyDraggableRegions(const std::vector<CefDraggableRegion>& regions) {
  OnMainThread([regions](Delegate& d) { d.OnDragRegionsChanged(regions); });
}

bool ClientHandler::OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId sourceProcess,
                                             CefRefPtr<CefProcessMessage> message) {
  if (router_ && router_->OnProcessMessageReceived(browser, sourceProcess, message)) return true;
  if (message->GetName().ToString() == renderer::kFocusedNodeChangedMessage) {
    focus_on_editable_field_ = message->GetArgumentList()->GetBool(0);
    return true;
  }
  return false;
}

bool ClientHandler::OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame>, const CefString&,
                                  const CefString&, cef_window_open_disposition_t, bool,
                                  const CefPopupFeatures& popupFeatures, CefWindowInfo& windowInfo,
                                  CefRefPtr<CefClient>& client, CefBrowserSettings& settings, bool*) {
  return !OpenPopupRootWindow(browser, false, popupFeatures, windowInfo, client, settings);
}

bool ClientHandler::OpenPopupRootWindow(CefRefPtr<CefBrowser>, bool isDevTools, const CefPopupFeatures& popupFeatures,
                                        CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client,
                                        CefBrowserSettings& settings) {
  MainContext* context = MainContext::Get();
  RootWindowManager* manager = context ? context->WindowManager() : nullptr;
  if (!manager) return false;
  return manager->OpenRootWindowForPopup(!isDevTools, windowless_, popupFeatures, windowInfo, client, settings) != nullptr;
}

void ClientHandler::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  ++open_browsers_;
  // The page browser is known from its creation on, not only from its first navigation: the host
  // places it on every layout until then.
  if (g_browserWindow && delegate_ == static_cast<Delegate*>(g_browserWindow)) g_browser = browser;
  if (!router_) {
    router_ = CefMessageRouterBrowserSide::Create(CefMessageRouterConfig());
    test_runner::AddRouterHandlers(router_handlers_);
    for (CefMessageRouterBrowserSide::Handler* handler : router_handlers_) router_->AddHandler(handler, false);
  }
  // The layer never changes the cursor on its own, so "mouse-cursor-change-disabled" has nothing
  // to switch off here.
  NotifyBrowserCreated(browser);
  // One hook for every browser: the procedure chains on through the one handle it knows, so a
  // second hook of the same procedure would call itself without end.
  if (!g_callWndProcHook.load())
    g_callWndProcHook = SetWindowsHookExW(WH_CALLWNDPROC, BrowserFocusHookProc, nullptr, GetCurrentThreadId());
}

bool ClientHandler::DoClose(CefRefPtr<CefBrowser> browser) {
  NotifyBrowserClosing(browser);
  return false;
}

void ClientHandler::OnBeforeClose(CefRefPtr<CefBrowser> browser) {
  if (router_) router_->OnBeforeClose(browser);
  if (--open_browsers_ == 0 && router_) {
    for (CefMessageRouterBrowserSide::Handler* handler : router_handlers_) {
      router_->RemoveHandler(handler);
      delete handler;
    }
    router_handlers_.clear();
    router_ = nullptr;
  }
  NotifyBrowserClosed(browser);
}

}  // namespace client
