#include "shell/browser/SchemeTest.h"

#include <algorithm>
#include <cstring>

#include "shell/browser/BinaryResources.h"
#include "shell/browser/ClientSchemeRegistration.h"
#include "shell/browser/TestRunner.h"

namespace client::scheme_test {

namespace {

constexpr char kPageHead[] =
    "<html><head><title>Client Scheme Handler</title></head><body bgcolor=\"white\">This contents of this page page "
    "are served by the ClientSchemeHandler class handling the client:// protocol.<br/>You should see an "
    "image:<br/><img src=\"client://tests/logo.png\"><pre>";
constexpr char kPageTail[] =
    "</pre><br/>Try the test form:<form method=\"POST\" action=\"handler.html\"><input type=\"text\" "
    "name=\"field1\"><input type=\"text\" name=\"field2\"><input type=\"submit\"></form></body></html>";

}  // namespace

bool ClientSchemeHandler::ProcessRequest(CefRefPtr<CefRequest> request, CefRefPtr<CefCallback> callback) {
  const std::string url = request->GetURL().ToString();
  bool handled = false;
  if (url.find("handler.html") != std::string::npos) {
    data_ = std::string(kPageHead) + test_runner::FormatRequestDump(request) + kPageTail;
    mimeType_ = "text/html";
    handled = true;
  } else if (url.find("logo.png") != std::string::npos && LoadBinaryResourceText("logo.png", data_)) {
    mimeType_ = "image/png";
    handled = true;
  }
  if (!handled) return false;
  callback->Continue();
  return true;
}

void ClientSchemeHandler::GetResponseHeaders(CefRefPtr<CefResponse> response, std::int64_t& responseLength,
                                             CefString&) {
  response->SetMimeType(mimeType_);
  response->SetStatus(200);
  responseLength = static_cast<std::int64_t>(data_.size());
}

bool ClientSchemeHandler::ReadResponse(void* dataOut, int bytesToRead, int& bytesRead, CefRefPtr<CefCallback>) {
  bytesRead = 0;
  if (offset_ >= data_.size() || bytesToRead <= 0) return false;
  const std::size_t n = std::min(data_.size() - offset_, static_cast<std::size_t>(bytesToRead));
  std::memcpy(dataOut, data_.data() + offset_, n);
  offset_ += n;
  bytesRead = static_cast<int>(n);
  return true;
}

void RegisterHandlerFactory() { CefRegisterSchemeHandlerFactory(kClientScheme, "tests", new ClientSchemeHandlerFactory()); }

}  // namespace client::scheme_test
