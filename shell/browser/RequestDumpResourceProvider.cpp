#include "shell/browser/RequestDumpResourceProvider.h"

#include "platform/cef/CefStringResourceHandler.h"
#include "shell/browser/TestRunner.h"

namespace client::test_runner {

CefRefPtr<CefResourceHandler> RequestDumpResourceProvider::OnRequest(const CefResourceManager::Request& request) {
  if (request.url() != url_) return nullptr;
  const std::string page =
      "<html><body bgcolor=\"white\"><pre>" + FormatRequestDump(request.request()) + "</pre></body></html>";
  return new CefStringResourceHandler(page, "text/html");
}

}  // namespace client::test_runner
