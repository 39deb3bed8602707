// Drives one resource handler for one WebKit custom-scheme request: process the request, read the
// head, read the body until the handler ends, then answer WebKit. Main thread; the handler's
// callbacks may come from any thread.
#pragma once

#include <string>

#include <webkit2/webkit2.h>

#include "platform/cef/CefCallback.h"
#include "platform/cef/CefResourceHandler.h"

class CefSchemeRequestJob : public CefCallback {
 public:
  static void Start(WebKitURISchemeRequest* request);

  void Continue() override;
  void Cancel() override;

 private:
  enum class Step { Processing, Reading, Done };

  explicit CefSchemeRequestJob(WebKitURISchemeRequest* request);
  ~CefSchemeRequestJob() override;
  void Resume();
  void ReadBody();
  void Finish();
  void Fail(int code, const char* message);

  WebKitURISchemeRequest* request_ = nullptr;
  CefRefPtr<CefResourceHandler> handler_;
  CefRefPtr<CefResponse> response_;
  std::string body_;
  Step step_ = Step::Processing;

  IMPLEMENT_REFCOUNTING(CefSchemeRequestJob);
};
