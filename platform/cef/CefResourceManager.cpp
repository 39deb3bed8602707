#include "platform/cef/CefResourceManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/cef/CefStringResourceHandler.h"

namespace {

class ContentProvider : public CefResourceManager::Provider {
 public:
  ContentProvider(std::string url, std::string content, std::string mime)
      : url_(std::move(url)), content_(std::move(content)), mime_(std::move(mime)) {}
  CefRefPtr<CefResourceHandler> OnRequest(const CefResourceManager::Request& request) override {
    if (request.url() != url_) return nullptr;
    return new CefStringResourceHandler(content_, mime_.empty() ? request.MimeType(url_) : mime_);
  }

 private:
  std::string url_, content_, mime_;
};

class DirectoryProvider : public CefResourceManager::Provider {
 public:
  DirectoryProvider(std::string urlPath, std::string folder) : urlPath_(std::move(urlPath)) {
    if (!urlPath_.empty() && urlPath_.back() != '/') urlPath_ += '/';
    std::error_code error;
    folder_ = std::filesystem::weakly_canonical(folder, error);
  }
  CefRefPtr<CefResourceHandler> OnRequest(const CefResourceManager::Request& request) override {
    const std::string& url = request.url();
    if (url.compare(0, urlPath_.size(), urlPath_) != 0) return nullptr;
    std::error_code error;
    const std::filesystem::path file = std::filesystem::weakly_canonical(folder_ / url.substr(urlPath_.size()), error);
    // Only files inside the folder: "..", links out of it and absolute parts are refused.
    auto [folderEnd, fileIt] = std::mismatch(folder_.begin(), folder_.end(), file.begin(), file.end());
    if (error || folderEnd != folder_.end()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return new CefStringResourceHandler(std::move(content), request.MimeType(url));
  }

 private:
  std::string urlPath_;
  std::filesystem::path folder_;
};

}  // namespace

void CefResourceManager::AddContentProvider(const std::string& url, const std::string& content,
                                            const std::string& mimeType, int order, const std::string& identifier) {
  AddProvider(std::make_unique<ContentProvider>(DefaultUrlFilter(url), content, mimeType), order, identifier);
}

void CefResourceManager::AddDirectoryProvider(const std::string& urlPath, const std::string& directoryPath, int order,
                                              const std::string& identifier) {
  AddProvider(std::make_unique<DirectoryProvider>(urlPath, directoryPath), order, identifier);
}

void CefResourceManager::AddProvider(std::unique_ptr<Provider> provider, int order, const std::string& identifier) {
  if (!provider) return;
  std::lock_guard<std::mutex> guard(lock_);
  auto at = std::upper_bound(providers_.begin(), providers_.end(), order,
                             [](int o, const Entry& entry) { return o < entry.order; });
  providers_.insert(at, Entry{order, identifier, std::move(provider)});
}

void CefResourceManager::RemoveProviders(const std::string& identifier) {
  std::lock_guard<std::mutex> guard(lock_);
  providers_.erase(std::remove_if(providers_.begin(), providers_.end(),
                                  [&](const Entry& entry) { return entry.identifier == identifier; }),
                   providers_.end());
}

void CefResourceManager::RemoveAllProviders() {
  std::lock_guard<std::mutex> guard(lock_);
  providers_.clear();
}

void CefResourceManager::SetUrlFilter(UrlFilter filter) {
  std::lock_guard<std::mutex> guard(lock_);
  filter_ = filter ? std::move(filter) : UrlFilter(DefaultUrlFilter);
}

void CefResourceManager::SetMimeTypeResolver(MimeTypeResolver resolver) {
  std::lock_guard<std::mutex> guard(lock_);
  resolver_ = resolver ? std::move(resolver) : MimeTypeResolver(DefaultMimeType);
}

size_t CefResourceManager::ProviderCount() {
  std::lock_guard<std::mutex> guard(lock_);
  return providers_.size();
}

CefRefPtr<CefResourceHandler> CefResourceManager::Find(CefRefPtr<CefRequest> request) {
  std::lock_guard<std::mutex> guard(lock_);
  Request view(filter_(request->GetURL().ToString()), request, resolver_);
  for (const Entry& entry : providers_) {
    if (CefRefPtr<CefResourceHandler> handler = entry.provider->OnRequest(view)) return handler;
  }
  return nullptr;
}

cef_return_value_t CefResourceManager::OnBeforeResourceLoad(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                                                            CefRefPtr<CefRequest> request,
                                                            CefRefPtr<CefRequestCallback>) {
  if (!request) return RV_CONTINUE;
  CefRefPtr<CefResourceHandler> handler = Find(request);
  std::lock_guard<std::mutex> guard(lock_);
  if (handler) chosen_[request.get()] = handler;
  return RV_CONTINUE;
}

CefRefPtr<CefResourceHandler> CefResourceManager::GetResourceHandler(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                                                                     CefRefPtr<CefRequest> request) {
  if (!request) return nullptr;
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = chosen_.find(request.get());
    if (it != chosen_.end()) {
      CefRefPtr<CefResourceHandler> handler = it->second;
      chosen_.erase(it);
      return handler;
    }
  }
  return Find(request);
}

std::string CefResourceManager::DefaultUrlFilter(const std::string& url) {
  return url.substr(0, url.find_first_of("?#"));
}

std::string CefResourceManager::DefaultMimeType(const std::string& url) {
  static const std::map<std::string, std::string> types = {
      {"html", "text/html"}, {"htm", "text/html"}, {"js", "text/javascript"}, {"css", "text/css"},
      {"png", "image/png"}, {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"gif", "image/gif"},
      {"svg", "image/svg+xml"}, {"json", "application/json"}, {"txt", "text/plain"}, {"xml", "text/xml"}};
  const std::string path = DefaultUrlFilter(url);
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "text/html";
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  auto it = types.find(ext);
  return it != types.end() ? it->second : "text/html";
}
