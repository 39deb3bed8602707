// A request context: the cache and storage a browser uses. The browsers of this layer share one
// network session; a context made here only carries its settings (the cache folder asked for).
#pragma once

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

struct CefRequestContextSettings {
  CefString cache_path;
};

class CefRequestContextHandler : public virtual CefBaseRefCounted {};

class CefRequestContext : public CefBaseRefCounted {
 public:
  static CefRefPtr<CefRequestContext> CreateContext(const CefRequestContextSettings& settings,
                                                    CefRefPtr<CefRequestContextHandler> handler) {
    (void)handler;
    return new CefRequestContext(settings);
  }
  CefString GetCachePath() const { return settings_.cache_path; }

 private:
  explicit CefRequestContext(const CefRequestContextSettings& settings) : settings_(settings) {}
  const CefRequestContextSettings settings_;
  IMPLEMENT_REFCOUNTING(CefRequestContext);
};
