// One browser of the engine with its client handler and the native window that shows it. It is
// the handler's delegate and passes what it hears on to its own delegate, the window's owner.
// Main thread, except PreparePopup.
#pragma once

#include <string>
#include <vector>

#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefBrowserSettings.h"
#include "platform/cef/CefWindowInfo.h"
#include "shell/browser/ClientHandler.h"

namespace client {

class BrowserWindow : public ClientHandler::Delegate {
 public:
  class Delegate {
   public:
    virtual void OnBrowserReady(CefRefPtr<CefBrowser> browser) = 0;
    virtual void OnBrowserWindowGone() = 0;
    virtual void OnAddressChanged(const std::string& url) = 0;
    virtual void OnTitleChanged(const std::string& title) = 0;
    virtual void OnFullscreenChanged(bool fullscreen) = 0;
    virtual void OnLoadingChanged(bool isLoading, bool canGoBack, bool canGoForward) = 0;
    virtual void OnDragRegionsChanged(const std::vector<CefDraggableRegion>& regions) = 0;
    virtual ~Delegate() = default;
  };

  // ClientHandler::Delegate
  void OnBrowserReady(CefRefPtr<CefBrowser> browser) override;
  void OnBrowserWillClose(CefRefPtr<CefBrowser> browser) override;
  void OnBrowserGone(CefRefPtr<CefBrowser> browser) override;
  void OnAddressChanged(const std::string& url) override;
  void OnTitleChanged(const std::string& title) override;
  void OnFullscreenChanged(bool fullscreen) override;
  void OnLoadingChanged(bool isLoading, bool canGoBack, bool canGoForward) override;
  void OnDragRegionsChanged(const std::vector<CefDraggableRegion>& regions) override;
  ~BrowserWindow() override;

  virtual void CreateBrowser(HWND parent, const RECT& rect, const CefBrowserSettings& settings,
                             void* requestContext) = 0;
  // Any thread.
  virtual void PreparePopup(HWND temporaryParent, CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client,
                            CefBrowserSettings& settings) = 0;
  virtual void PlacePopup(HWND parent, int x, int y, int width, int height) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetBounds(int x, int y, int width, int height) = 0;
  virtual void SetFocus(bool focus) = 0;
  virtual void SetScaleFactor(float) {}
  virtual float ScaleFactor() const { return 1.0f; }
  virtual HWND GetWindowHandle() const = 0;

  CefRefPtr<CefBrowser> GetBrowser() const { return browser_; }
  bool IsClosing() const { return isClosing_; }
  CefRefPtr<ClientHandler> Handler() const { return clientHandler_; }

 protected:
  // delegate may be null (the classroom host has none).
  explicit BrowserWindow(Delegate* delegate) : delegate_(delegate) {}

  CefRefPtr<CefBrowser> browser_;
  Delegate* delegate_;
  CefRefPtr<ClientHandler> clientHandler_;
  bool isClosing_ = false;
};

}  // namespace client
