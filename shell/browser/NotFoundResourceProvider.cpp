#include "shell/browser/NotFoundResourceProvider.h"

#include "platform/cef/CefStringResourceHandler.h"
#include "shell/browser/ScriptText.h"

namespace client::test_runner {

CefRefPtr<CefResourceHandler> NotFoundResourceProvider::OnRequest(const CefResourceManager::Request& request) {
  if (request.url().compare(0, urlPrefix_.size(), urlPrefix_) != 0) return nullptr;
  const std::string page = "<html><head><title>Not Found</title></head><body bgcolor=\"white\">Not found: " +
                           HtmlEscape(request.url()) + "</body></html>";
  return new CefStringResourceHandler(page, "text/html", 404);
}

}  // namespace client::test_runner
