// The client object the engine calls for one browser window's browsers: handler queries, the
// browser count, the browser side of the query router, process messages, the focus hook and the
// forwarding of what the browser window needs to know. Abstract: reference counting comes from
// ClientHandlerStd / ClientHandlerOsr. Engine UI thread unless noted.
#pragma once

#include <atomic>
#include <set>
#include <string>
#include <vector>

#include "platform/cef/CefClient.h"
#include "platform/cef/CefMessageRouter.h"
#include "platform/cef/CefResourceManager.h"

namespace client {

class ClientHandler : public CefClient,
                      public CefContextMenuHandler,
                      public CefDisplayHandler,
                      public CefDownloadHandler,
                      public CefDragHandler,
                      public CefGeolocationHandler,
                      public CefKeyboardHandler,
                      public CefLifeSpanHandler,
                      public CefLoadHandler,
                      public CefRequestHandler {
 public:
  // Implemented by the browser windows; every call comes on the main thread.
  class Delegate {
   public:
    virtual void OnBrowserReady(CefRefPtr<CefBrowser> browser) = 0;
    virtual void OnBrowserWillClose(CefRefPtr<CefBrowser> browser) = 0;
    virtual void OnBrowserGone(CefRefPtr<CefBrowser> browser) = 0;
    virtual void OnAddressChanged(const std::string& url) = 0;
    virtual void OnTitleChanged(const std::string& title) = 0;
    virtual void OnFullscreenChanged(bool fullscreen) = 0;
    virtual void OnLoadingChanged(bool isLoading, bool canGoBack, bool canGoForward) = 0;
    virtual void OnDragRegionsChanged(const std::vector<CefDraggableRegion>& regions) = 0;
    virtual ~Delegate() = default;
  };

  using MessageHandlerSet = std::set<CefMessageRouterBrowserSide::Handler*>;

  // Main thread: the browser window goes; nothing is forwarded to it from now on.
  void ReleaseDelegate();

  // CefClient
  CefRefPtr<CefContextMenuHandler> GetContextMenuHandler() override { return this; }
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefDownloadHandler> GetDownloadHandler() override { return this; }
  CefRefPtr<CefDragHandler> GetDragHandler() override { return this; }
  CefRefPtr<CefGeolocationHandler> GetGeolocationHandler() override { return this; }
  CefRefPtr<CefKeyboardHandler> GetKeyboardHandler() override { return this; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  CefRefPtr<CefRequestHandler> GetRequestHandler() override { return this; }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId sourceProcess,
                                CefRefPtr<CefProcessMessage> message) override;

  // CefContextMenuHandler
  void OnBeforeContextMenu(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                           CefRefPtr<CefContextMenuParams> params, CefRefPtr<CefMenuModel> model) override;

  // CefDisplayHandler
  void OnAddressChange(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& url) override;
  void OnTitleChange(CefRefPtr<CefBrowser> browser, const CefString& title) override;
  void OnFullscreenModeChange(CefRefPtr<CefBrowser> browser, bool fullscreen) override;
  bool OnConsoleMessage(CefRefPtr<CefBrowser> browser, const CefString& message, const CefString& source,
                        int line) override;

  // CefDownloadHandler
  void OnBeforeDownload(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDownloadItem> downloadItem,
                        const CefString& suggestedName, CefRefPtr<CefBeforeDownloadCallback> callback) override;
  void OnDownloadUpdated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDownloadItem> downloadItem,
                         CefRefPtr<CefDownloadItemCallback> callback) override;

  // CefDragHandler
  bool OnDragEnter(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDragData> dragData,
                   cef_drag_operations_mask_t mask) override;
  void OnDraggableRegionsChanged(CefRefPtr<CefBrowser> browser, const std::vector<CefDraggableRegion>& regions) override;

  // CefGeolocationHandler
  bool OnRequestGeolocationPermission(CefRefPtr<CefBrowser> browser, const CefString& requestingUrl, int requestId,
                                      CefRefPtr<CefGeolocationCallback> callback) override;

  // CefKeyboardHandler
  bool OnPreKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event, CefEventHandle osEvent,
                     bool* isKeyboardShortcut) override;

  // CefLifeSpanHandler
  bool OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& targetUrl,
                     const CefString& targetFrameName, cef_window_open_disposition_t targetDisposition,
                     bool userGesture, const CefPopupFeatures& popupFeatures, CefWindowInfo& windowInfo,
                     CefRefPtr<CefClient>& client, CefBrowserSettings& settings, bool* noJavascriptAccess) override;
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
  bool DoClose(CefRefPtr<CefBrowser> browser) override;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;

  // CefLoadHandler
  void OnLoadingStateChange(CefRefPtr<CefBrowser> browser, bool isLoading, bool canGoBack, bool canGoForward) override;
  void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int errorCode, const CefString& errorText,
                   const CefString& failedUrl) override;

  // CefRequestHandler
  bool OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request,
                      bool isRedirect) override;
  bool OnOpenURLFromTab(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& targetUrl,
                        cef_window_open_disposition_t targetDisposition, bool userGesture) override;
  cef_return_value_t OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                          CefRefPtr<CefRequest> request, CefRefPtr<CefRequestCallback> callback) override;
  CefRefPtr<CefResourceHandler> GetResourceHandler(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                                   CefRefPtr<CefRequest> request) override;
  bool OnQuotaRequest(CefRefPtr<CefBrowser> browser, const CefString& originUrl, std::int64_t newSize,
                      CefRefPtr<CefRequestCallback> callback) override;
  void OnProtocolExecution(CefRefPtr<CefBrowser> browser, const CefString& url, bool& allowOsExecution) override;
  bool OnCertificateError(CefRefPtr<CefBrowser> browser, int certError, const CefString& requestUrl,
                          CefRefPtr<CefSSLInfo> sslInfo, CefRefPtr<CefRequestCallback> callback) override;
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser, cef_termination_status_t status) override;

  // Loads the program's local error page into the main frame of the frame's browser.
  static void ShowErrorPage(CefRefPtr<CefFrame> frame);

  // Opens a popup as a root window of the manager; false when none was made.
  bool OpenPopupRootWindow(CefRefPtr<CefBrowser> browser, bool isDevTools, const CefPopupFeatures& popupFeatures,
                           CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client, CefBrowserSettings& settings);

  int BrowserCount() const { return open_browsers_; }
  bool HasRouter() const { return router_.get() != nullptr; }
  size_t RouterHandlerCount() const { return router_handlers_.size(); }
  bool FocusOnEditableField() const { return focus_on_editable_field_; }
  const std::string& StartUrl() const { return start_url_; }
  bool IsWindowless() const { return windowless_; }

 protected:
  ClientHandler(Delegate* delegate, bool isOsr, const std::string& startupUrl);
  ~ClientHandler() override;

 private:
  // Forwarding to the delegate on the main thread (deferred there from other threads).
  void NotifyBrowserCreated(CefRefPtr<CefBrowser> browser);
  void NotifyBrowserClosing(CefRefPtr<CefBrowser> browser);
  void NotifyBrowserClosed(CefRefPtr<CefBrowser> browser);
  void NotifyAddress(const std::string& url);
  void NotifyTitle(const std::string& title);
  void NotifyFullscreen(bool fullscreen);
  void NotifyLoadingState(bool isLoading, bool canGoBack, bool canGoForward);
  void NotifyDraggableRegions(const std::vector<CefDraggableRegion>& regions);
  // Runs fn with the delegate on the main thread: now when already there, else posted.
  void OnMainThread(std::function<void(Delegate&)> fn);

  const bool windowless_;
  const std::string start_url_;
  bool cursor_changes_off_ = false;
  CefRefPtr<CefMessageRouterBrowserSide> router_;
  CefRefPtr<CefResourceManager> resources_;
  Delegate* delegate_ = nullptr;
  int open_browsers_ = 0;
  const std::string console_log_file_;
  bool console_log_started_ = true;
  bool console_log_full_ = false;
  bool focus_on_editable_field_ = false;
  MessageHandlerSet router_handlers_;
  // Downloads of this handler still counted in g_downloadInProgress, by item id.
  std::set<std::uint32_t> active_downloads_;
};

}  // namespace client
