// Shows a page of a local origin in a browser's main view: the client's request handler gives
// the resource handler, which is driven to the end of its body; the body is then shown under the
// page's own URL (an HTML body as it is; text or a picture wrapped into a page). A URL no handler
// serves shows a "not found" page. UI thread; the handler's callbacks may come from any thread.
#pragma once

#include <string>

#include "platform/cef/CefBrowserImpl.h"
#include "platform/cef/CefCallback.h"
#include "platform/cef/CefRequest.h"
#include "platform/cef/CefResourceHandler.h"

class CefLocalPageJob : public CefCallback {
 public:
  static void Start(CefRefPtr<CefBrowserImpl> browser, CefRefPtr<CefRequest> request);

  void Continue() override;
  void Cancel() override;

  // The page that shows a body of that MIME type (what WebKit gets).
  static std::string PageFor(const std::string& url, const std::string& mimeType, const std::string& body);

 private:
  CefLocalPageJob(CefRefPtr<CefBrowserImpl> browser, CefRefPtr<CefRequest> request)
      : browser_(browser), request_(request) {}
  void Resume();
  void Finish();
  void Show(const std::string& page);

  CefRefPtr<CefBrowserImpl> browser_;
  CefRefPtr<CefRequest> request_;
  CefRefPtr<CefResourceHandler> handler_;
  CefRefPtr<CefResponse> response_;
  bool headRead_ = false;
  bool done_ = false;
  std::string body_;
  IMPLEMENT_REFCOUNTING(CefLocalPageJob);
};
