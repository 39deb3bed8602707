// Routes resource requests to an ordered list of providers: the URL filter makes the key the
// providers match against, the first provider that takes a request gives its handler, and the
// MIME resolver names the type of what a provider serves. Requests no provider takes go on as
// usual. Any thread (the lists are locked); providers answer synchronously.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRequestHandler.h"
#include "platform/cef/CefResourceHandler.h"

class CefBrowser;
class CefFrame;

class CefResourceManager : public virtual CefBaseRefCounted {
 public:
  using UrlFilter = std::function<std::string(const std::string& url)>;
  using MimeTypeResolver = std::function<std::string(const std::string& url)>;

  // One request as the providers see it.
  class Request {
   public:
    Request(std::string url, CefRefPtr<CefRequest> request, MimeTypeResolver resolver)
        : url_(std::move(url)), request_(request), resolver_(std::move(resolver)) {}
    // The filtered URL.
    const std::string& url() const { return url_; }
    CefRefPtr<CefRequest> request() const { return request_; }
    std::string MimeType(const std::string& url) const { return resolver_(url); }

   private:
    std::string url_;
    CefRefPtr<CefRequest> request_;
    MimeTypeResolver resolver_;
  };

  class Provider {
   public:
    virtual ~Provider() = default;
    // The handler for the request, or null to leave it to the next provider.
    virtual CefRefPtr<CefResourceHandler> OnRequest(const Request& request) = 0;
  };

  static CefRefPtr<CefResourceManager> Create() { return new CefResourceManager(); }

  // Serves content for exactly this URL.
  void AddContentProvider(const std::string& url, const std::string& content, const std::string& mimeType, int order,
                          const std::string& identifier);
  // Serves files of a folder for URLs below urlPath; nothing outside the folder.
  void AddDirectoryProvider(const std::string& urlPath, const std::string& directoryPath, int order,
                            const std::string& identifier);
  // The manager owns the provider. Providers of one order keep the order they were added in.
  void AddProvider(std::unique_ptr<Provider> provider, int order, const std::string& identifier);
  void RemoveProviders(const std::string& identifier);
  void RemoveAllProviders();
  void SetUrlFilter(UrlFilter filter);
  void SetMimeTypeResolver(MimeTypeResolver resolver);
  size_t ProviderCount();

  // The request handler's two questions.
  cef_return_value_t OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                          CefRefPtr<CefRequest> request, CefRefPtr<CefRequestCallback> callback);
  CefRefPtr<CefResourceHandler> GetResourceHandler(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                                   CefRefPtr<CefRequest> request);

  // Without a query or fragment.
  static std::string DefaultUrlFilter(const std::string& url);
  // By file extension; "text/html" when unknown.
  static std::string DefaultMimeType(const std::string& url);

 private:
  struct Entry {
    int order;
    std::string identifier;
    std::unique_ptr<Provider> provider;
  };

  CefResourceManager() = default;
  CefRefPtr<CefResourceHandler> Find(CefRefPtr<CefRequest> request);

  std::mutex lock_;
  std::vector<Entry> providers_;
  UrlFilter filter_ = DefaultUrlFilter;
  MimeTypeResolver resolver_ = DefaultMimeType;
  // Handlers chosen in OnBeforeResourceLoad, waiting for GetResourceHandler.
  std::map<CefRequest*, CefRefPtr<CefResourceHandler>> chosen_;
  IMPLEMENT_REFCOUNTING(CefResourceManager);
};
