// A provider of the resource manager that serves the built-in files below a URL prefix: the
// rest of the URL after the prefix names the file. IO thread.
#pragma once

#include <memory>
#include <string>

#include "platform/cef/CefResourceManager.h"

namespace client {

class BinaryResourceProvider : public CefResourceManager::Provider {
 public:
  explicit BinaryResourceProvider(std::string urlPrefix) : urlPrefix_(std::move(urlPrefix)) {}
  // Null (the next provider is asked) for a URL outside the prefix or a file that is absent.
  CefRefPtr<CefResourceHandler> OnRequest(const CefResourceManager::Request& request) override;

 private:
  const std::string urlPrefix_;
};

std::unique_ptr<CefResourceManager::Provider> NewBinaryResourceProvider(const std::string& urlPrefix);

}  // namespace client
