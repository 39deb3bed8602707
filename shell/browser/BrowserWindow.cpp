#include "shell/browser/BrowserWindow.h"

namespace client {

BrowserWindow::~BrowserWindow() {
  if (clientHandler_) clientHandler_->ReleaseDelegate();
}

void BrowserWindow::OnBrowserReady(CefRefPtr<CefBrowser> browser) {
  browser_ = browser;
  if (delegate_) delegate_->OnBrowserReady(browser);
}

void BrowserWindow::OnBrowserWillClose(CefRefPtr<CefBrowser>) { isClosing_ = true; }

void BrowserWindow::OnBrowserGone(CefRefPtr<CefBrowser>) {
  browser_ = nullptr;
  if (clientHandler_) {
    clientHandler_->ReleaseDelegate();
    clientHandler_ = nullptr;
  }
  if (delegate_) delegate_->OnBrowserWindowGone();
}

void BrowserWindow::OnAddressChanged(const std::string& url) {
  if (delegate_) delegate_->OnAddressChanged(url);
}

void BrowserWindow::OnTitleChanged(const std::string& title) {
  if (delegate_) delegate_->OnTitleChanged(title);
}

void BrowserWindow::OnFullscreenChanged(bool fullscreen) {
  if (delegate_) delegate_->OnFullscreenChanged(fullscreen);
}

void BrowserWindow::OnLoadingChanged(bool isLoading, bool canGoBack, bool canGoForward) {
  if (delegate_) delegate_->OnLoadingChanged(isLoading, canGoBack, canGoForward);
}

void BrowserWindow::OnDragRegionsChanged(const std::vector<CefDraggableRegion>& regions) {
  if (delegate_) delegate_->OnDragRegionsChanged(regions);
}

}  // namespace client
