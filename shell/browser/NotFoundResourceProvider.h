// The last provider of an origin that no network may serve: every URL below the prefix that no
// provider took is answered here with a small "not found" page (status 404).
#pragma once

#include <string>

#include "platform/cef/CefResourceManager.h"

namespace client::test_runner {

class NotFoundResourceProvider : public CefResourceManager::Provider {
 public:
  explicit NotFoundResourceProvider(std::string urlPrefix) : urlPrefix_(std::move(urlPrefix)) {}
  CefRefPtr<CefResourceHandler> OnRequest(const CefResourceManager::Request& request) override;

 private:
  const std::string urlPrefix_;
};

}  // namespace client::test_runner
