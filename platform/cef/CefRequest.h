// A request: URL, method, headers and the body (post data), as a page or the program makes it.
#pragma once

#include <map>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefPostData.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

// Flags of a request made with CefURLRequest.
enum cef_urlrequest_flags_t {
  UR_FLAG_NONE = 0,
  UR_FLAG_SKIP_CACHE = 1 << 0,
  UR_FLAG_ALLOW_STORED_CREDENTIALS = 1 << 1,
  UR_FLAG_REPORT_UPLOAD_PROGRESS = 1 << 3,
  UR_FLAG_NO_DOWNLOAD_DATA = 1 << 4,
  UR_FLAG_NO_RETRY_ON_5XX = 1 << 5,
  UR_FLAG_STOP_ON_REDIRECT = 1 << 6,
  UR_FLAG_DO_NOT_SEND_COOKIES = 1 << 7,
  UR_FLAG_DO_NOT_SAVE_COOKIES = 1 << 8,
};

class CefRequest : public CefBaseRefCounted {
 public:
  using HeaderMap = std::multimap<CefString, CefString>;

  static CefRefPtr<CefRequest> Create() { return new CefRequest(); }

  CefString GetURL() const { return url_; }
  void SetURL(const CefString& url) { url_ = url; }
  // "GET" unless set; a request made with post data and no method set is a "POST".
  CefString GetMethod() const { return method_.empty() ? CefString(postData_ ? "POST" : "GET") : method_; }
  void SetMethod(const CefString& method) { method_ = method; }
  void GetHeaderMap(HeaderMap& headers) const { headers = headers_; }
  void SetHeaderMap(const HeaderMap& headers) { headers_ = headers; }
  // Null when the request has no body.
  CefRefPtr<CefPostData> GetPostData() const { return postData_; }
  void SetPostData(CefRefPtr<CefPostData> postData) { postData_ = postData; }
  int GetFlags() const { return flags_; }
  void SetFlags(int flags) { flags_ = flags; }
  void Set(const CefString& url, const CefString& method, CefRefPtr<CefPostData> postData, const HeaderMap& headers) {
    url_ = url;
    method_ = method;
    postData_ = postData;
    headers_ = headers;
  }

 private:
  CefRequest() = default;
  CefString url_;
  CefString method_;
  HeaderMap headers_;
  CefRefPtr<CefPostData> postData_;
  int flags_ = UR_FLAG_NONE;
  IMPLEMENT_REFCOUNTING(CefRequest);
};
