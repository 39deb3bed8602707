// Address, title, full-screen and console callbacks, on the UI thread.
#pragma once

#include <vector>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

class CefBrowser;
class CefFrame;

class CefDisplayHandler : public virtual CefBaseRefCounted {
 public:
  virtual void OnAddressChange(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& url) {
    (void)browser, (void)frame, (void)url;
  }
  virtual void OnTitleChange(CefRefPtr<CefBrowser> browser, const CefString& title) { (void)browser, (void)title; }
  virtual void OnFaviconURLChange(CefRefPtr<CefBrowser> browser, const std::vector<CefString>& iconUrls) {
    (void)browser, (void)iconUrls;
  }
  // The page asked for full screen or left it. The layer leaves the window's geometry to the
  // client: the view's top-level window does not go full screen by itself.
  virtual void OnFullscreenModeChange(CefRefPtr<CefBrowser> browser, bool fullscreen) {
    (void)browser, (void)fullscreen;
  }
  virtual bool OnTooltip(CefRefPtr<CefBrowser> browser, CefString& text) { (void)browser, (void)text; return false; }
  virtual void OnStatusMessage(CefRefPtr<CefBrowser> browser, const CefString& value) { (void)browser, (void)value; }
  // A message of the page's console; text that is not UTF-8 arrives with U+FFFD in its place.
  virtual bool OnConsoleMessage(CefRefPtr<CefBrowser> browser, const CefString& message, const CefString& source,
                                int line) {
    (void)browser, (void)message, (void)source, (void)line;
    return false;
  }
};
