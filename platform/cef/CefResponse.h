// The response head a scheme handler fills in.
#pragma once

#include <map>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

class CefResponse : public CefBaseRefCounted {
 public:
  using HeaderMap = std::multimap<CefString, CefString>;

  static CefRefPtr<CefResponse> Create() { return new CefResponse(); }

  int GetStatus() const { return status_; }
  void SetStatus(int status) { status_ = status; }
  CefString GetStatusText() const { return statusText_; }
  void SetStatusText(const CefString& text) { statusText_ = text; }
  CefString GetMimeType() const { return mimeType_; }
  void SetMimeType(const CefString& mimeType) { mimeType_ = mimeType; }
  void GetHeaderMap(HeaderMap& headers) const { headers = headers_; }
  void SetHeaderMap(const HeaderMap& headers) { headers_ = headers; }

 private:
  CefResponse() = default;
  int status_ = 200;
  CefString statusText_ = "OK";
  CefString mimeType_;
  HeaderMap headers_;
  IMPLEMENT_REFCOUNTING(CefResponse);
};
