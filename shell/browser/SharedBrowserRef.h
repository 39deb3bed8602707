// A browser reference that one thread writes while others read: every access takes the lock, and
// readers get their own strong reference, so a browser replaced meanwhile stays alive for the call.
#pragma once

#include <mutex>

#include "platform/cef/CefBrowser.h"

class SharedBrowserRef {
 public:
  SharedBrowserRef() = default;
  SharedBrowserRef(const SharedBrowserRef&) = delete;

  SharedBrowserRef& operator=(CefRefPtr<CefBrowser> browser) {
    CefRefPtr<CefBrowser> old;
    {
      std::lock_guard<std::mutex> guard(lock_);
      old = browser_;
      browser_ = browser;
    }
    return *this;  // the old browser is released outside the lock
  }

  CefRefPtr<CefBrowser> get() const {
    std::lock_guard<std::mutex> guard(lock_);
    return browser_;
  }
  // g_browser->GetMainFrame(): the temporary reference lives to the end of the expression.
  CefRefPtr<CefBrowser> operator->() const { return get(); }
  operator CefRefPtr<CefBrowser>() const { return get(); }
  explicit operator bool() const { return get().get() != nullptr; }

 private:
  mutable std::mutex lock_;
  CefRefPtr<CefBrowser> browser_;
};
