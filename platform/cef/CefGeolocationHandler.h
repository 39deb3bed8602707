// Geolocation permission callbacks, on the UI thread.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

class CefBrowser;

class CefGeolocationCallback : public virtual CefBaseRefCounted {
 public:
  virtual void Continue(bool allow) = 0;
};

class CefGeolocationHandler : public virtual CefBaseRefCounted {
 public:
  // True when the callback answers (now or later); false denies at once.
  virtual bool OnRequestGeolocationPermission(CefRefPtr<CefBrowser> browser, const CefString& requestingUrl,
                                              int requestId, CefRefPtr<CefGeolocationCallback> callback) {
    (void)browser, (void)requestingUrl, (void)requestId, (void)callback;
    return false;
  }
  virtual void OnCancelGeolocationPermission(CefRefPtr<CefBrowser> browser, int requestId) {
    (void)browser, (void)requestId;
  }
};
