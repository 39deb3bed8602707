// Answers exactly one address (after the URL filter) with an HTML page that shows the request.
// IO thread.
#pragma once

#include <string>

#include "platform/cef/CefResourceManager.h"

namespace client::test_runner {

class RequestDumpResourceProvider : public CefResourceManager::Provider {
 public:
  explicit RequestDumpResourceProvider(std::string url) : url_(std::move(url)) {}
  CefRefPtr<CefResourceHandler> OnRequest(const CefResourceManager::Request& request) override;

 private:
  const std::string url_;
};

}  // namespace client::test_runner
