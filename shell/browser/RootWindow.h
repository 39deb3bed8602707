// A top-level window of the browser process that shows one browser. Counted from any thread; the
// last release deletes it on the main thread.
#pragma once

#include <atomic>
#include <string>

#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefBrowserSettings.h"
#include "platform/cef/CefClient.h"
#include "platform/cef/CefLifeSpanHandler.h"
#include "platform/cef/CefRequestContext.h"
#include "platform/cef/CefTypes.h"
#include "platform/cef/CefWindowInfo.h"

namespace client {

class RootWindow {
 public:
  // What a root window asks of its owner. Main thread.
  class Delegate {
   public:
    virtual CefRefPtr<CefRequestContext> RequestContextFor(RootWindow* rootWindow) = 0;
    virtual void OnTestCommand(RootWindow* rootWindow, int testId) = 0;
    virtual void OnExitCommand(RootWindow* rootWindow) = 0;
    virtual void OnRootWindowGone(RootWindow* rootWindow) = 0;
    virtual ~Delegate() = default;
  };

  enum ShowMode { ShowNormal = 0, ShowMinimized = 1, ShowMaximized = 2 };

  // A new root window (the only kind is RootWindowWin).
  static CefRefPtr<RootWindow> Create();
  // Main thread: the root window that shows the browser, or null.
  static CefRefPtr<RootWindow> FromBrowser(int browserId);

  // Any thread.
  virtual void Init(Delegate* delegate, bool withControls, bool withOsr, const CefRect& bounds,
                    const CefBrowserSettings& settings, const std::string& url) = 0;
  virtual void InitForPopup(Delegate* delegate, bool withControls, bool withOsr, const CefPopupFeatures& popupFeatures,
                            CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client, CefBrowserSettings& settings) = 0;
  // Main thread.
  virtual void Show(ShowMode mode) = 0;
  virtual void Hide() = 0;
  virtual void SetBounds(int x, int y, size_t width, size_t height) = 0;
  virtual void Close(bool force) = 0;
  virtual void SetScaleFactor(float scaleFactor) = 0;
  virtual float ScaleFactor() const = 0;
  virtual CefRefPtr<CefBrowser> GetBrowser() const = 0;
  virtual HWND GetWindowHandle() const = 0;

  void AddRef() const { count_.fetch_add(1, std::memory_order_relaxed); }
  // The last release deletes on the main thread (posted there from any other thread).
  bool Release() const;
  bool HasOneRef() const { return count_.load(std::memory_order_acquire) == 1; }

 protected:
  RootWindow() = default;
  virtual ~RootWindow() = default;

 private:
  mutable std::atomic<int> count_{0};
};

}  // namespace client
