// The "client" scheme's test page: client://tests/handler.html shows a fixed text, a dump of the
// request that fetched it and a form that posts back to it; client://tests/logo.png would serve
// the built-in picture. Everything else of the scheme and domain is refused. IO thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/cef/CefResourceHandler.h"
#include "platform/cef/CefSchemeHandlerFactory.h"

namespace client::scheme_test {

class ClientSchemeHandler : public CefResourceHandler {
 public:
  bool ProcessRequest(CefRefPtr<CefRequest> request, CefRefPtr<CefCallback> callback) override;
  void GetResponseHeaders(CefRefPtr<CefResponse> response, std::int64_t& responseLength,
                          CefString& redirectUrl) override;
  bool ReadResponse(void* dataOut, int bytesToRead, int& bytesRead, CefRefPtr<CefCallback> callback) override;
  void Cancel() override {}

 private:
  std::string data_;
  std::string mimeType_;
  std::size_t offset_ = 0;
  IMPLEMENT_REFCOUNTING(ClientSchemeHandler);
};

class ClientSchemeHandlerFactory : public CefSchemeHandlerFactory {
 public:
  CefRefPtr<CefResourceHandler> Create(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, const CefString&,
                                       CefRefPtr<CefRequest>) override {
    return new ClientSchemeHandler();
  }

 private:
  IMPLEMENT_REFCOUNTING(ClientSchemeHandlerFactory);
};

// Once per browser process: the factory for the scheme "client" and the domain "tests".
void RegisterHandlerFactory();

}  // namespace client::scheme_test
