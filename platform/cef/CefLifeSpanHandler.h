// Browser creation and closing callbacks, on the UI thread.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"

class CefBrowser;

class CefLifeSpanHandler : public virtual CefBaseRefCounted {
 public:
  virtual void OnAfterCreated(CefRefPtr<CefBrowser> browser) { (void)browser; }
  // Asked when the browser is closing; the browser closes either way (its window is a child).
  virtual bool DoClose(CefRefPtr<CefBrowser> browser) { (void)browser; return false; }
  virtual void OnBeforeClose(CefRefPtr<CefBrowser> browser) { (void)browser; }
};
