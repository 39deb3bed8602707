#include "platform/cef/CefBrowserHostImpl.h"

#include <cmath>

#include "platform/cef/CefContext.h"
#include "platform/win32/synchapi.h"

bool CefBrowserHost::CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefString& url,
                                   const CefBrowserSettings& settings, void*) {
  // Before CefInitialize (or after CefShutdown) no browser can come of it, from any thread.
  if (!CefContext::Get()) {
    OutputDebugStringA("[cef] CreateBrowser before the engine started refused\n");
    return false;
  }
  std::string target = url.ToString();
  auto create = [windowInfo, client, target, settings] { CefBrowserImpl::Create(windowInfo, client, target, settings); };
  if (CefCurrentlyOn(TID_UI)) create();
  else CefPostTask(TID_UI, CefCreateClosureTask(create));
  return true;
}

CefRefPtr<CefBrowser> CefBrowserHost::CreateBrowserSync(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                                                        const CefString& url, const CefBrowserSettings& settings, void*) {
  if (!CefCurrentlyOn(TID_UI)) return nullptr;
  return CefBrowserImpl::Create(windowInfo, client, url.ToString(), settings).get();
}

bool CefIsBrowserWindow(HWND window) {
  CefContext* context = CefContext::Get();
  return window && context && CefCurrentlyOn(TID_UI) && context->BrowserForWindow(window);
}

void CefBrowserHostImpl::WasResized() {
  browser_->RunOnUi([](CefBrowserImpl& b) { b.ApplyBounds(); });
}

void CefBrowserHostImpl::WasHidden(bool hidden) {
  browser_->RunOnUi([hidden](CefBrowserImpl& b) { gtk_widget_set_visible(GTK_WIDGET(b.View()), !hidden); });
}

void CefBrowserHostImpl::SetFocus(bool focus) {
  if (!focus) return;
  browser_->RunOnUi([](CefBrowserImpl& b) { gtk_widget_grab_focus(GTK_WIDGET(b.View())); });
}

void CefBrowserHostImpl::CloseBrowser(bool) {
  browser_->RunOnUi([](CefBrowserImpl& b) { b.CloseNow(); });
}

// The engine's zoom level is logarithmic: each step is a factor of 1.2.
double CefBrowserHostImpl::GetZoomLevel() {
  if (!CefCurrentlyOn(TID_UI) || browser_->IsClosed()) return 0.0;
  return std::log(webkit_web_view_get_zoom_level(browser_->View())) / std::log(1.2);
}

void CefBrowserHostImpl::SetZoomLevel(double zoomLevel) {
  browser_->RunOnUi([zoomLevel](CefBrowserImpl& b) {
    webkit_web_view_set_zoom_level(b.View(), std::pow(1.2, zoomLevel));
  });
}
