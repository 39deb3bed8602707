// A request the browser process makes itself, outside any page (libcurl on a worker thread). The
// client hears everything on the thread that made the request, which must run the main loop (the
// UI thread): the body in pieces, then the completion. No cookies are sent or kept: this request
// shares no cookie store with the pages. A request that asks for credentials ends with its 401
// or 407 response unless the client gives some.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefRequest.h"
#include "platform/cef/CefRequestHandler.h"
#include "platform/cef/CefResponse.h"

class CefURLRequest;

class CefURLRequestClient : public virtual CefBaseRefCounted {
 public:
  virtual void OnRequestComplete(CefRefPtr<CefURLRequest> request) = 0;
  virtual void OnUploadProgress(CefRefPtr<CefURLRequest> request, std::int64_t current, std::int64_t total) {
    (void)request, (void)current, (void)total;
  }
  virtual void OnDownloadProgress(CefRefPtr<CefURLRequest> request, std::int64_t current, std::int64_t total) {
    (void)request, (void)current, (void)total;
  }
  virtual void OnDownloadData(CefRefPtr<CefURLRequest> request, const void* data, size_t length) {
    (void)request, (void)data, (void)length;
  }
  // True to answer through the callback (now or later); false lets the request end as it is.
  virtual bool GetAuthCredentials(bool isProxy, const CefString& host, int port, const CefString& realm,
                                  const CefString& scheme, CefRefPtr<CefAuthCallback> callback) {
    (void)isProxy, (void)host, (void)port, (void)realm, (void)scheme, (void)callback;
    return false;
  }
};

class CefURLRequest : public virtual CefBaseRefCounted {
 public:
  enum Status { UR_UNKNOWN = 0, UR_SUCCESS, UR_IO_PENDING, UR_CANCELED, UR_FAILED };

  // Starts at once; requestContext is not used (there is one network stack).
  static CefRefPtr<CefURLRequest> Create(CefRefPtr<CefRequest> request, CefRefPtr<CefURLRequestClient> client,
                                         void* requestContext);

  virtual CefRefPtr<CefRequest> GetRequest() = 0;
  virtual CefRefPtr<CefURLRequestClient> GetClient() = 0;
  virtual Status GetRequestStatus() = 0;
  // An engine error code (CefLoadHandler::ErrorCode); 0 unless the request failed or was cancelled.
  virtual int GetRequestError() = 0;
  // Null until the response head has arrived.
  virtual CefRefPtr<CefResponse> GetResponse() = 0;
  // Ends the request: it completes as cancelled with ERR_ABORTED, and no more data is delivered.
  virtual void Cancel() = 0;
};
