// The browser's window side: creation, geometry, focus and closing.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefBrowserSettings.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"
#include "platform/cef/CefWindowInfo.h"

class CefBrowser;
class CefClient;

// UI thread: the window is the child window of a live browser.
bool CefIsBrowserWindow(HWND window);

class CefBrowserHost : public virtual CefBaseRefCounted {
 public:
  // Asynchronous: the browser is announced to the client's life-span handler. Any thread; false
  // when the engine is not running.
  static bool CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefString& url,
                            const CefBrowserSettings& settings, void* requestContext);
  // Main thread only; null when the engine is not initialised.
  static CefRefPtr<CefBrowser> CreateBrowserSync(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                                                 const CefString& url, const CefBrowserSettings& settings,
                                                 void* requestContext);

  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  virtual CefRefPtr<CefClient> GetClient() = 0;
  // The browser's own child window; the view follows its position, size and visibility.
  virtual HWND GetWindowHandle() = 0;
  virtual HWND GetOpenerWindowHandle() = 0;
  virtual void WasResized() = 0;
  virtual void WasHidden(bool hidden) = 0;
  // The host window starts moving; WebKit's popups (select lists) follow their view by themselves.
  virtual void NotifyMoveOrResizeStarted() {}
  virtual void SetFocus(bool focus) = 0;
  virtual void CloseBrowser(bool forceClose) = 0;
  virtual double GetZoomLevel() = 0;
  virtual void SetZoomLevel(double zoomLevel) = 0;
};
