// Navigation and request callbacks, on the UI thread unless noted.
#pragma once

#include <cstdint>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefCallback.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefRequest.h"
#include "platform/cef/CefResourceHandler.h"
#include "platform/cef/CefResponse.h"
#include "platform/cef/CefString.h"

class CefBrowser;
class CefFrame;

enum cef_window_open_disposition_t {
  WOD_UNKNOWN = 0,
  WOD_SUPPRESS_OPEN,
  WOD_CURRENT_TAB,
  WOD_SINGLETON_TAB,
  WOD_NEW_FOREGROUND_TAB,
  WOD_NEW_BACKGROUND_TAB,  // 5: a middle click or a Ctrl+click on a link
  WOD_NEW_POPUP,
  WOD_NEW_WINDOW,
  WOD_SAVE_TO_DISK,
  WOD_OFF_THE_RECORD,
  WOD_IGNORE_ACTION,
};

enum cef_return_value_t { RV_CANCEL = 0, RV_CONTINUE, RV_CONTINUE_ASYNC };

enum cef_termination_status_t { TS_ABNORMAL_TERMINATION = 0, TS_PROCESS_WAS_KILLED, TS_PROCESS_CRASHED };

// Certificate errors (the engine's network error codes).
enum cef_cert_error_t {
  ERR_CERT_COMMON_NAME_INVALID = -200,
  ERR_CERT_DATE_INVALID = -201,
  ERR_CERT_AUTHORITY_INVALID = -202,
  ERR_CERT_REVOKED = -206,
  ERR_CERT_INVALID = -207,
};

// Answers an asynchronous permission or quota question once.
class CefRequestCallback : public virtual CefBaseRefCounted {
 public:
  virtual void Continue(bool allow) = 0;
  virtual void Cancel() = 0;
};

class CefAuthCallback : public virtual CefBaseRefCounted {
 public:
  virtual void Continue(const CefString& username, const CefString& password) = 0;
  virtual void Cancel() = 0;
};

class CefSSLInfo : public virtual CefBaseRefCounted {
 public:
  virtual int GetCertStatus() = 0;
};

class CefRequestHandler : public virtual CefBaseRefCounted {
 public:
  // Every navigation of every frame; true cancels it.
  virtual bool OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request,
                              bool isRedirect) {
    (void)browser, (void)frame, (void)request, (void)isRedirect;
    return false;
  }
  // A link the user sends elsewhere (a middle click or Ctrl+click); true keeps the page where it is.
  virtual bool OnOpenURLFromTab(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& targetUrl,
                                cef_window_open_disposition_t targetDisposition, bool userGesture) {
    (void)browser, (void)frame, (void)targetUrl, (void)targetDisposition, (void)userGesture;
    return false;
  }
  // Requests of the engine's custom schemes, before a scheme handler factory is asked.
  virtual cef_return_value_t OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                                  CefRefPtr<CefRequest> request, CefRefPtr<CefRequestCallback> callback) {
    (void)browser, (void)frame, (void)request, (void)callback;
    return RV_CONTINUE;
  }
  virtual CefRefPtr<CefResourceHandler> GetResourceHandler(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                                           CefRefPtr<CefRequest> request) {
    (void)browser, (void)frame, (void)request;
    return nullptr;
  }
  virtual void OnResourceRedirect(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                  CefRefPtr<CefRequest> request, CefString& newUrl) {
    (void)browser, (void)frame, (void)request, (void)newUrl;
  }
  virtual bool OnResourceResponse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                  CefRefPtr<CefRequest> request, CefRefPtr<CefResponse> response) {
    (void)browser, (void)frame, (void)request, (void)response;
    return false;
  }
  // A server asks for credentials; false cancels the request.
  virtual bool GetAuthCredentials(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, bool isProxy,
                                  const CefString& host, int port, const CefString& realm, const CefString& scheme,
                                  CefRefPtr<CefAuthCallback> callback) {
    (void)browser, (void)frame, (void)isProxy, (void)host, (void)port, (void)realm, (void)scheme, (void)callback;
    return false;
  }
  // Not asked by WebKitGTK (it has no storage quota question); kept for the handlers' rule.
  virtual bool OnQuotaRequest(CefRefPtr<CefBrowser> browser, const CefString& originUrl, std::int64_t newSize,
                              CefRefPtr<CefRequestCallback> callback) {
    (void)browser, (void)originUrl, (void)newSize, (void)callback;
    return false;
  }
  // A URL of a scheme that no page can show; allowOsExecution would hand it to the system.
  virtual void OnProtocolExecution(CefRefPtr<CefBrowser> browser, const CefString& url, bool& allowOsExecution) {
    (void)browser, (void)url, (void)allowOsExecution;
  }
  // A page's certificate does not verify; the load is cancelled (return value and callback are
  // the engine's form; true would need the callback, which may only cancel here).
  virtual bool OnCertificateError(CefRefPtr<CefBrowser> browser, int certError, const CefString& requestUrl,
                                  CefRefPtr<CefSSLInfo> sslInfo, CefRefPtr<CefRequestCallback> callback) {
    (void)browser, (void)certError, (void)requestUrl, (void)sslInfo, (void)callback;
    return false;
  }
  virtual bool OnBeforePluginLoad(CefRefPtr<CefBrowser> browser, const CefString& url, const CefString& policyUrl) {
    (void)browser, (void)url, (void)policyUrl;
    return false;
  }
  virtual void OnPluginCrashed(CefRefPtr<CefBrowser> browser, const CefString& pluginPath) {
    (void)browser, (void)pluginPath;
  }
  virtual void OnRenderViewReady(CefRefPtr<CefBrowser> browser) { (void)browser; }
  virtual void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser, cef_termination_status_t status) {
    (void)browser, (void)status;
  }
};
