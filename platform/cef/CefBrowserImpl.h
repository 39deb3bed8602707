// A browser over one WebKitWebView placed in its parent's container. The view is touched on the
// main thread only; calls from other threads are posted there.
#pragma once

#include <functional>
#include <mutex>
#include <string>

#include <webkit2/webkit2.h>

#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefClient.h"
#include "platform/cef/CefFrame.h"

class CefBrowserImpl : public CefBrowser {
 public:
  // Main thread. Null when the engine is not initialised or the parent has no container.
  static CefRefPtr<CefBrowserImpl> Create(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                                          const std::string& url, const CefBrowserSettings& settings);

  CefRefPtr<CefBrowserHost> GetHost() override;
  CefRefPtr<CefFrame> GetMainFrame() override;
  CefRefPtr<CefFrame> GetFocusedFrame() override { return GetMainFrame(); }
  int GetIdentifier() override { return id_; }
  bool IsSame(CefRefPtr<CefBrowser> that) override { return that.get() == this; }
  bool IsLoading() override;
  bool CanGoBack() override;
  bool CanGoForward() override;
  void GoBack() override;
  void GoForward() override;
  void Reload() override;
  void ReloadIgnoreCache() override;
  void StopLoad() override;
  bool IsPopup() override { return false; }
  bool HasDocument() override;
  bool SendProcessMessage(CefProcessId targetProcess, CefRefPtr<CefProcessMessage> message) override;

  // Used by the frame and host objects.
  WebKitWebView* View() const { return view_; }
  // Any thread; null once the browser has closed.
  CefRefPtr<CefClient> Client();
  HWND WindowHandle() const { return window_; }
  HWND ParentHandle() const { return parent_; }
  std::string Url();
  bool IsClosed();
  // Runs now on the main thread, else posts there; skipped once the browser has closed.
  void RunOnUi(std::function<void(CefBrowserImpl&)> work);
  void ApplyBounds();
  // Tells the life-span handler, removes the view and forgets the browser. Main thread.
  void CloseNow() { Close(true); }
  // The browser window is already being destroyed (with its parent).
  void CloseForDestroyedWindow() { Close(false); }

 private:
  CefBrowserImpl() = default;
  ~CefBrowserImpl() override;
  void Close(bool destroyWindow);

  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent event, gchar* uri, GError* error, gpointer self);
  static void OnTitleChanged(GObject* view, GParamSpec* spec, gpointer self);
  static void OnUriChanged(GObject* view, GParamSpec* spec, gpointer self);
  static gboolean OnUserMessage(WebKitWebView* view, WebKitUserMessage* message, gpointer self);

  int id_ = 0;
  WebKitWebView* view_ = nullptr;
  GtkWidget* container_ = nullptr;
  HWND window_ = nullptr;
  HWND parent_ = nullptr;
  // Written on the main thread under stateLock_, which other threads take to read it.
  CefRefPtr<CefClient> client_;
  bool loadFailed_ = false;

  std::mutex stateLock_;
  std::string url_;
  bool loading_ = false;
  bool canGoBack_ = false;
  bool canGoForward_ = false;
  bool closed_ = false;

  IMPLEMENT_REFCOUNTING(CefBrowserImpl);
};
