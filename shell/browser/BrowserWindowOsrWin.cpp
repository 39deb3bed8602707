#include "shell/browser/BrowserWindowOsrWin.h"

#include "shell/browser/UtilWin.h"

namespace client {

BrowserWindowOsrWin::BrowserWindowOsrWin(BrowserWindow::Delegate* delegate, const std::string& startupUrl,
                                         const OsrRendererSettings& settings)
    : BrowserWindow(delegate),
      transparent_(settings.transparent),
      osrWindow_(new OsrWindowWin(this, settings)),
      deviceScaleFactor_(ScreenScaleFactor()) {
  clientHandler_ = new ClientHandlerOsr(this, osrWindow_.get(), startupUrl);
}

BrowserWindowOsrWin::~BrowserWindowOsrWin() {
  if (clientHandler_) static_cast<ClientHandlerOsr*>(clientHandler_.get())->ReleaseOsrDelegate();
}

void BrowserWindowOsrWin::CreateBrowser(HWND parent, const RECT& rect, const CefBrowserSettings& settings,
                                        void* requestContext) {
  if (osrWindow_)
    osrWindow_->CreateBrowser(parent, rect, clientHandler_.get(), settings, requestContext, clientHandler_->StartUrl());
}

void BrowserWindowOsrWin::PreparePopup(HWND temporaryParent, CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client,
                                       CefBrowserSettings&) {
  windowInfo.SetAsWindowless(temporaryParent, transparent_);
  client = clientHandler_.get();
}

void BrowserWindowOsrWin::PlacePopup(HWND parent, int x, int y, int width, int height) {
  if (osrWindow_) osrWindow_->ShowPopup(parent, x, y, static_cast<size_t>(width), static_cast<size_t>(height));
}

void BrowserWindowOsrWin::Show() {
  if (osrWindow_) osrWindow_->Show();
}

void BrowserWindowOsrWin::Hide() {
  if (osrWindow_) osrWindow_->Hide();
}

void BrowserWindowOsrWin::SetBounds(int x, int y, int width, int height) {
  if (osrWindow_) osrWindow_->SetBounds(x, y, static_cast<size_t>(width), static_cast<size_t>(height));
}

void BrowserWindowOsrWin::SetFocus(bool focus) {
  if (osrWindow_ && focus) osrWindow_->SetFocus();
}

void BrowserWindowOsrWin::OnBrowserGone(CefRefPtr<CefBrowser> browser) {
  osrWindow_ = nullptr;
  BrowserWindow::OnBrowserGone(browser);
}

}  // namespace client
