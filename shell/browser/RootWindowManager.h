// Owner of the root windows of the browser process: makes them (for a new window or a page's
// popup), finds the one of a browser, closes them all and, when built so, ends the main message
// loop after the last is gone. It also owns the hidden parent of popups not yet placed.
#pragma once

#include <set>
#include <string>

#include "shell/browser/RootWindow.h"
#include "shell/browser/TempWindowWin.h"

namespace client {

class RootWindowManager : public RootWindow::Delegate {
 public:
  explicit RootWindowManager(bool terminateWhenAllWindowsClosed);
  ~RootWindowManager() override;

  bool TerminateWhenAllWindowsClosed() const { return terminateWhenAllWindowsClosed_; }

  // Any thread. An empty URL opens the main context's start page.
  CefRefPtr<RootWindow> OpenRootWindow(bool withControls, bool withOsr, const CefRect& bounds, const std::string& url);
  // Any engine thread: fills the popup's window information, client and settings.
  CefRefPtr<RootWindow> OpenRootWindowForPopup(bool withControls, bool withOsr, const CefPopupFeatures& popupFeatures,
                                               CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client,
                                               CefBrowserSettings& settings);
  // Main thread.
  CefRefPtr<RootWindow> FindWindowForBrowser(int browserId) const;
  // Any thread (posted to the main thread).
  void CloseEveryWindow(bool force);
  size_t WindowCount() const { return rootWindows_.size(); }
  // Any thread (posted to the main thread): the manager holds the window until it is gone.
  void OnRootWindowOpened(CefRefPtr<RootWindow> rootWindow);

  // RootWindow::Delegate
  CefRefPtr<CefRequestContext> RequestContextFor(RootWindow* rootWindow) override;
  void OnTestCommand(RootWindow* rootWindow, int testId) override;
  void OnExitCommand(RootWindow* rootWindow) override;
  void OnRootWindowGone(RootWindow* rootWindow) override;

  // The cache folder of a per-browser context: the base, the seconds since 1970 and a sequence
  // number of the process (two browsers made in one second get two folders).
  static std::string PerBrowserCachePath(const std::string& base, long long seconds);

 private:
  const bool terminateWhenAllWindowsClosed_;
  bool requestContextPerBrowser_ = false;
  std::set<CefRefPtr<RootWindow>> rootWindows_;
  TempWindowWin tempWindow_;
};

}  // namespace client
