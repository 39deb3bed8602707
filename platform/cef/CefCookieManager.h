// The browser context's cookie store.
#pragma once

#include <mutex>
#include <vector>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefCallback.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

class CefCompletionCallback : public virtual CefBaseRefCounted {
 public:
  virtual void OnComplete() = 0;
};

class CefCookieManager : public CefBaseRefCounted {
 public:
  // Null before CefInitialize. The callback, when given, runs on the UI thread.
  static CefRefPtr<CefCookieManager> GetGlobalManager(CefRefPtr<CefCompletionCallback> callback);

  // Schemes beyond http and https whose pages may keep cookies. WebKit decides this itself, so the
  // list is only recorded.
  void SetSupportedSchemes(const std::vector<CefString>& schemes, CefRefPtr<CefCompletionCallback> callback);
  std::vector<CefString> SupportedSchemes() const;

 private:
  CefCookieManager() = default;
  mutable std::mutex lock_;
  std::vector<CefString> schemes_;
  IMPLEMENT_REFCOUNTING(CefCookieManager);
};
