#include "shell/browser/UrlRequestTest.h"

#include "app/Log.h"
#include "platform/cef/CefLoadHandler.h"
#include "shell/browser/TestRunner.h"

namespace client::urlrequest_test {

namespace {

constexpr char kPrefix[] = "URLRequestTest";
constexpr std::string::size_type kUrlStart = 15;

// The page chooses the address: only the web's own schemes, never a file or another scheme.
bool IsWebUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

void RequestClient::OnDownloadData(CefRefPtr<CefURLRequest> request, const void* data, size_t length) {
  if (tooBig_) return;
  if (body_.size() + length > kMaxBodyBytes) {
    tooBig_ = true;
    body_.clear();
    request->Cancel();
    return;
  }
  body_.append(static_cast<const char*>(data), length);
}

void RequestClient::OnRequestComplete(CefRefPtr<CefURLRequest> request) {
  if (!completion_) return;
  Completion completion = std::move(completion_);
  completion_ = nullptr;
  const int error = tooBig_ ? static_cast<int>(CefLoadHandler::ERR_FILE_TOO_BIG) : request->GetRequestError();
  CefRefPtr<CefResponse> response = request->GetResponse();
  completion(error, response ? response->GetStatus() : 0, body_);
}

bool Handler::OnQuery(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, std::int64_t, const CefString& request, bool,
                      CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) {
  if (!frame || !test_runner::IsTestPage(frame->GetURL().ToString(), "urlrequest")) return false;
  const std::string text = request.ToString();
  if (text.compare(0, sizeof(kPrefix) - 1, kPrefix) != 0) return false;
  const std::string url = text.size() > kUrlStart ? text.substr(kUrlStart) : std::string();
  CancelPending();
  callback_ = callback;
  if (!url.empty() && !IsWebUrl(url)) {
    OnRequestComplete(CefLoadHandler::ERR_DISALLOWED_URL_SCHEME, 0, std::string());
    return true;
  }
  CefRefPtr<CefRequest> fetch = CefRequest::Create();
  fetch->SetURL(url);
  fetch->SetMethod("GET");
  fetch->SetFlags(UR_FLAG_DO_NOT_SEND_COOKIES | UR_FLAG_DO_NOT_SAVE_COOKIES);
  client_ = new RequestClient([this](int error, int status, const std::string& body) {
    OnRequestComplete(error, status, body);
  });
  request_ = CefURLRequest::Create(fetch, client_.get(), nullptr);
  return true;
}

void Handler::CancelPending() {
  if (request_) {
    client_->Detach();
    request_->Cancel();
    request_ = nullptr;
    client_ = nullptr;
  }
  if (callback_) {
    callback_->Failure(CefLoadHandler::ERR_ABORTED, test_runner::ErrorCodeName(CefLoadHandler::ERR_ABORTED));
    callback_ = nullptr;
  }
}

void Handler::OnRequestComplete(int errorCode, int status, const std::string& body) {
  if (callback_) {
    if (errorCode != 0) {
      callback_->Failure(errorCode, test_runner::ErrorCodeName(errorCode));
    } else if (status == 401 || status == 407) {
      // No credentials are given, so a request that asks for them has failed.
      callback_->Failure(CefLoadHandler::ERR_ACCESS_DENIED, test_runner::ErrorCodeName(CefLoadHandler::ERR_ACCESS_DENIED));
    } else {
      callback_->Success(body);
    }
  }
  callback_ = nullptr;
  request_ = nullptr;
  client_ = nullptr;
}

void AddRouterHandlers(std::set<CefMessageRouterBrowserSide::Handler*>& handlers) { handlers.insert(new Handler()); }

}  // namespace client::urlrequest_test
