// A browser over one WebKitWebView placed in its parent's container. The view is touched on the
// main thread only; calls from other threads are posted there. The view follows its browser
// window: moving, sizing, showing or hiding that window moves, sizes, shows or hides the view.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <webkit2/webkit2.h>

#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefClient.h"
#include "platform/cef/CefFrame.h"

class CefMessageReplyImpl;
class CefOffscreenView;

class CefBrowserImpl : public CefBrowser {
 public:
  // Main thread. Null when the engine is not initialised or the parent has no container.
  // relatedView: the opener's view of a popup (WebKit loads the popup's page itself).
  static CefRefPtr<CefBrowserImpl> Create(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                                          const std::string& url, const CefBrowserSettings& settings,
                                          WebKitWebView* relatedView = nullptr);

  CefRefPtr<CefBrowserHost> GetHost() override;
  CefRefPtr<CefFrame> GetMainFrame() override;
  CefRefPtr<CefFrame> GetFocusedFrame() override { return GetMainFrame(); }
  CefRefPtr<CefFrame> GetFrame(std::int64_t identifier) override;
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
  bool IsPopup() override { return popup_; }
  bool HasDocument() override;
  bool SendProcessMessage(CefProcessId targetProcess, CefRefPtr<CefProcessMessage> message) override;

  // Used by the frame, host and signal objects.
  WebKitWebView* View() const { return view_; }
  // Any thread; null once the browser has closed.
  CefRefPtr<CefClient> Client();
  HWND WindowHandle() const { return window_; }
  // Windowless browsers only; null for one in a window.
  CefOffscreenView* Offscreen() const { return offscreen_.get(); }
  HWND ParentHandle() const { return parent_; }
  std::string Url();
  std::int64_t MainFrameId();
  bool IsClosed();
  // The page's focused element takes text, as the web process last said. Main thread.
  bool FocusEditable() const { return focusEditable_; }
  // Runs now on the main thread, else posts there; skipped once the browser has closed.
  void RunOnUi(std::function<void(CefBrowserImpl&)> work);
  // Puts the view where its window is; visibleOverride replaces the window's own visibility
  // while it is changing.
  void ApplyBounds(int visibleOverride = -1);
  // Tells the life-span handler, removes the view and forgets the browser. Main thread.
  void CloseNow() { Close(true); }
  // The browser window is already being destroyed (with its parent).
  void CloseForDestroyedWindow() { Close(false); }
  // Drops every answer still owed to the web process (its page navigated or it ended).
  void DropPendingReplies();
  // The web process ended: the page's focus is gone with it.
  void ResetFocusState() { focusEditable_ = false; }
  // Marks a failed load, so that load-finished reports no OnLoadEnd.
  void SetLoadFailed() { loadFailed_ = true; }

 private:
  CefBrowserImpl() = default;
  ~CefBrowserImpl() override;
  void Close(bool destroyWindow);
  // Layer messages of the web process; true when consumed here.
  bool OnLayerMessage(const std::string& name, CefRefPtr<CefProcessMessage> message);

  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent event, gchar* uri, GError* error, gpointer self);
  static void OnTitleChanged(GObject* view, GParamSpec* spec, gpointer self);
  static void OnUriChanged(GObject* view, GParamSpec* spec, gpointer self);
  static gboolean OnUserMessage(WebKitWebView* view, WebKitUserMessage* message, gpointer self);

  int id_ = 0;
  bool popup_ = false;
  WebKitWebView* view_ = nullptr;
  GtkWidget* container_ = nullptr;
  std::unique_ptr<CefOffscreenView> offscreen_;
  HWND window_ = nullptr;
  HWND parent_ = nullptr;
  // Written on the main thread under stateLock_, which other threads take to read it.
  CefRefPtr<CefClient> client_;
  bool loadFailed_ = false;
  bool focusEditable_ = false;
  // Answers taken by handlers and not sent yet. Main thread.
  std::vector<CefRefPtr<CefMessageReplyImpl>> pendingReplies_;

  std::mutex stateLock_;
  std::string url_;
  bool loading_ = false;
  bool canGoBack_ = false;
  bool canGoForward_ = false;
  bool closed_ = false;
  std::int64_t mainFrameId_ = 0;
  // Frames that have sent messages since the page's last navigation: id → (main, URL).
  std::map<std::int64_t, std::pair<bool, std::string>> frames_;

  IMPLEMENT_REFCOUNTING(CefBrowserImpl);
};
