// Serves one request of a custom scheme.
#pragma once

#include <cstdint>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefCallback.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefRequest.h"
#include "platform/cef/CefResponse.h"

class CefResourceHandler : public virtual CefBaseRefCounted {
 public:
  // True to handle the request; then call callback->Continue() once the head is ready.
  virtual bool ProcessRequest(CefRefPtr<CefRequest> request, CefRefPtr<CefCallback> callback) = 0;
  // responseLength -1 when unknown.
  virtual void GetResponseHeaders(CefRefPtr<CefResponse> response, std::int64_t& responseLength,
                                  CefString& redirectUrl) = 0;
  // True with bytesRead > 0 for data; true with 0 to wait for callback->Continue(); false at the end.
  virtual bool ReadResponse(void* dataOut, int bytesToRead, int& bytesRead, CefRefPtr<CefCallback> callback) = 0;
  virtual void Cancel() = 0;
};
