// The window side of a browser.
#pragma once

#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefBrowserImpl.h"

class CefBrowserHostImpl : public CefBrowserHost {
 public:
  explicit CefBrowserHostImpl(CefRefPtr<CefBrowserImpl> browser) : browser_(browser) {}

  CefRefPtr<CefBrowser> GetBrowser() override { return browser_.get(); }
  CefRefPtr<CefClient> GetClient() override { return browser_->Client(); }
  HWND GetWindowHandle() override { return browser_->WindowHandle(); }
  HWND GetOpenerWindowHandle() override { return nullptr; }
  void WasResized() override;
  void WasHidden(bool hidden) override;
  void SetFocus(bool focus) override;
  void CloseBrowser(bool forceClose) override;
  double GetZoomLevel() override;
  void SetZoomLevel(double zoomLevel) override;

 private:
  CefRefPtr<CefBrowserImpl> browser_;
  IMPLEMENT_REFCOUNTING(CefBrowserHostImpl);
};
