// ClientHandler: loading, navigation and requests.
#include <algorithm>

#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "platform/win32/synchapi.h"
#include "shell/browser/BrowserGlobals.h"
#include "shell/browser/BrowserWindow.h"
#include "shell/browser/ClientHandler.h"
#include "shell/browser/ClientHandlerRules.h"
#include "shell/browser/MainContext.h"
#include "shell/browser/RootWindowManager.h"

namespace client {

namespace {
std::string ErrorPageUrl() { return handler_rules::ErrorPageUrl(CefString(GetExeDirectory()).ToString()); }
}  // namespace

void ClientHandler::OnLoadingStateChange(CefRefPtr<CefBrowser>, bool isLoading, bool canGoBack, bool canGoForward) {
  NotifyLoadingState(isLoading, canGoBack, canGoForward);
}

void ClientHandler::OnLoadError(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, int errorCode, const CefString&,
                                const CefString& failedUrl) {
  const std::string frameUrl = frame ? frame->GetURL().ToString() : std::string();
  if (!handler_rules::ShowsErrorPage(errorCode, frameUrl, failedUrl.ToString(), ErrorPageUrl())) {
    if (failedUrl.ToString() == ErrorPageUrl()) WriteLog(L"The local error page failed to load", 1);
    return;
  }
  ShowErrorPage(frame);
}

void ClientHandler::ShowErrorPage(CefRefPtr<CefFrame> frame) {
  if (!frame) return;
  CefRefPtr<CefBrowser> browser = frame->GetBrowser();
  const std::string url = ErrorPageUrl();
  if (!browser || url.empty()) return;
  // A failure in a sub-frame replaces the whole page.
  browser->GetMainFrame()->LoadURL(url);
}

bool ClientHandler::OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest>,
                                   bool) {
  // Only the page browser's own handler writes it; popups and link windows have handlers of their own.
  if (g_browserWindow && delegate_ == static_cast<Delegate*>(g_browserWindow)) g_browser = browser;
  if (router_) router_->OnBeforeBrowse(browser, frame);
  return false;
}

bool ClientHandler::OnOpenURLFromTab(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, const CefString& targetUrl,
                                     cef_window_open_disposition_t targetDisposition, bool userGesture) {
  if (!userGesture || targetDisposition != WOD_NEW_BACKGROUND_TAB) return false;
  MainContext* context = MainContext::Get();
  if (RootWindowManager* manager = context ? context->WindowManager() : nullptr)
    manager->OpenRootWindow(true, windowless_, CefRect(), targetUrl.ToString());
  return true;
}

cef_return_value_t ClientHandler::OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                                       CefRefPtr<CefRequest> request,
                                                       CefRefPtr<CefRequestCallback> callback) {
  return resources_->OnBeforeResourceLoad(browser, frame, request, callback);
}

CefRefPtr<CefResourceHandler> ClientHandler::GetResourceHandler(CefRefPtr<CefBrowser> browser,
                                                                CefRefPtr<CefFrame> frame,
                                                                CefRefPtr<CefRequest> request) {
  return resources_->GetResourceHandler(browser, frame, request);
}

bool ClientHandler::OnQuotaRequest(CefRefPtr<CefBrowser>, const CefString&, std::int64_t newSize,
                                   CefRefPtr<CefRequestCallback> callback) {
  if (callback) callback->Continue(handler_rules::GrantsQuota(newSize));
  return true;
}

// No page URL is handed to the system: a page could otherwise start any program registered for
// a scheme.
void ClientHandler::OnProtocolExecution(CefRefPtr<CefBrowser>, const CefString& url, bool&) {
  WriteLog((L"Refused to hand a URL to the system: " + CefString(url.ToString().substr(0, 64)).ToWString()).c_str(), 1);
}

bool ClientHandler::OnCertificateError(CefRefPtr<CefBrowser> browser, int, const CefString&, CefRefPtr<CefSSLInfo>,
                                       CefRefPtr<CefRequestCallback>) {
  ShowErrorPage(browser->GetMainFrame());
  return false;
}

void ClientHandler::OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser, cef_termination_status_t) {
  focus_on_editable_field_ = false;
  if (router_) router_->OnRenderProcessTerminated(browser);
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  if (!handler_rules::ReloadsStartUrlAfterCrash(start_url_, main->GetURL().ToString())) return;
  main->LoadURL(start_url_);
}

}  // namespace client
