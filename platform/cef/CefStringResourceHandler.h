// A resource handler that serves one string with its MIME type (status 200).
#pragma once

#include <algorithm>
#include <string>

#include "platform/cef/CefResourceHandler.h"

class CefStringResourceHandler : public CefResourceHandler {
 public:
  CefStringResourceHandler(std::string content, std::string mimeType, int status = 200)
      : content_(std::move(content)), mimeType_(std::move(mimeType)), status_(status) {}

  bool ProcessRequest(CefRefPtr<CefRequest>, CefRefPtr<CefCallback> callback) override {
    callback->Continue();
    return true;
  }
  void GetResponseHeaders(CefRefPtr<CefResponse> response, std::int64_t& length, CefString&) override {
    response->SetStatus(status_);
    response->SetStatusText(status_ == 200 ? "OK" : "Not Found");
    response->SetMimeType(mimeType_);
    length = static_cast<std::int64_t>(content_.size());
  }
  bool ReadResponse(void* out, int toRead, int& read, CefRefPtr<CefCallback>) override {
    if (offset_ >= content_.size()) return false;
    read = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(toRead), content_.size() - offset_));
    std::copy_n(content_.data() + offset_, read, static_cast<char*>(out));
    offset_ += static_cast<std::size_t>(read);
    return true;
  }
  void Cancel() override {}

 private:
  std::string content_;
  std::string mimeType_;
  int status_;
  std::size_t offset_ = 0;
  IMPLEMENT_REFCOUNTING(CefStringResourceHandler);
};
