// The off-screen browser window: the browser paints into an off-screen window.
#pragma once

#include "shell/browser/BrowserWindow.h"
#include "shell/browser/OsrWindowWin.h"

namespace client {

class BrowserWindowOsrWin : public BrowserWindow, public OsrWindowWin::Delegate {
 public:
  BrowserWindowOsrWin(BrowserWindow::Delegate* delegate, const std::string& startupUrl, const OsrRendererSettings& settings);
  // The client handler no longer reaches the off-screen window.
  ~BrowserWindowOsrWin() override;

  void CreateBrowser(HWND parent, const RECT& rect, const CefBrowserSettings& settings, void* requestContext) override;
  void PreparePopup(HWND temporaryParent, CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client,
                    CefBrowserSettings& settings) override;
  void PlacePopup(HWND parent, int x, int y, int width, int height) override;
  void Show() override;
  void Hide() override;
  void SetBounds(int x, int y, int width, int height) override;
  void SetFocus(bool focus) override;
  float ScaleFactor() const override { return deviceScaleFactor_; }
  HWND GetWindowHandle() const override { return osrHwnd_; }
  void OnBrowserGone(CefRefPtr<CefBrowser> browser) override;

  // OsrWindowWin::Delegate
  void OnOsrNativeWindowCreated(HWND hwnd) override { osrHwnd_ = hwnd; }

 private:
  const bool transparent_;
  CefRefPtr<OsrWindowWin> osrWindow_;
  HWND osrHwnd_ = nullptr;
  const float deviceScaleFactor_;
};

}  // namespace client
