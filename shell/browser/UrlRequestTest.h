// The URL request test: the test page "http://tests/urlrequest" asks the browser process to fetch
// a URL ("URLRequestTest:<url>") and gets the body back. One request at a time per handler; a new
// query ends the old one with ERR_ABORTED. Only http and https, no cookies, at most 16 MiB of
// body, and a request that asks for credentials fails. UI thread.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "platform/cef/CefMessageRouter.h"
#include "platform/cef/CefURLRequest.h"

namespace client::urlrequest_test {

inline constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;

class RequestClient : public CefURLRequestClient {
 public:
  // error code, HTTP status, body.
  using Completion = std::function<void(int, int, const std::string&)>;

  explicit RequestClient(Completion completion) : completion_(std::move(completion)) {}
  // The handler no longer hears of this request.
  void Detach() { completion_ = nullptr; }

  void OnRequestComplete(CefRefPtr<CefURLRequest> request) override;
  void OnDownloadData(CefRefPtr<CefURLRequest> request, const void* data, size_t length) override;

 private:
  Completion completion_;
  std::string body_;
  bool tooBig_ = false;
  IMPLEMENT_REFCOUNTING(RequestClient);
};

class Handler : public CefMessageRouterBrowserSide::Handler {
 public:
  ~Handler() override { CancelPending(); }
  bool OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, std::int64_t queryId, const CefString& request,
               bool persistent, CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) override;

 private:
  void CancelPending();
  void OnRequestComplete(int errorCode, int status, const std::string& body);

  CefRefPtr<CefMessageRouterBrowserSide::Callback> callback_;
  CefRefPtr<CefURLRequest> request_;
  CefRefPtr<RequestClient> client_;
};

void AddRouterHandlers(std::set<CefMessageRouterBrowserSide::Handler*>& handlers);

}  // namespace client::urlrequest_test
