#include "shell/browser/BinaryResourceProvider.h"

#include "platform/cef/CefStreamResourceHandler.h"
#include "shell/browser/BinaryResources.h"

namespace client {

CefRefPtr<CefResourceHandler> BinaryResourceProvider::OnRequest(const CefResourceManager::Request& request) {
  const std::string& url = request.url();
  if (url.compare(0, urlPrefix_.size(), urlPrefix_) != 0) return nullptr;
  const std::string relativePath = url.substr(urlPrefix_.size());
  if (relativePath.empty()) return nullptr;
  CefRefPtr<CefStreamReader> reader = OpenBinaryResourceReader(relativePath);
  if (!reader) return nullptr;
  return new CefStreamResourceHandler(request.MimeType(url), reader);
}

std::unique_ptr<CefResourceManager::Provider> NewBinaryResourceProvider(const std::string& urlPrefix) {
  return std::make_unique<BinaryResourceProvider>(urlPrefix);
}

}  // namespace client
