// A resource handler that serves what a stream reader gives, with a MIME type (status 200).
#pragma once

#include <string>

#include "platform/cef/CefResourceHandler.h"
#include "platform/cef/CefStreamReader.h"

class CefStreamResourceHandler : public CefResourceHandler {
 public:
  CefStreamResourceHandler(const std::string& mimeType, CefRefPtr<CefStreamReader> reader)
      : mimeType_(mimeType), reader_(reader) {}

  bool ProcessRequest(CefRefPtr<CefRequest>, CefRefPtr<CefCallback> callback) override {
    callback->Continue();
    return true;
  }
  void GetResponseHeaders(CefRefPtr<CefResponse> response, std::int64_t& length, CefString&) override {
    response->SetStatus(200);
    response->SetStatusText("OK");
    response->SetMimeType(mimeType_);
    length = -1;
  }
  bool ReadResponse(void* out, int toRead, int& read, CefRefPtr<CefCallback>) override {
    read = 0;
    if (!reader_ || toRead <= 0) return false;
    read = static_cast<int>(reader_->Read(out, 1, static_cast<size_t>(toRead)));
    return read > 0;
  }
  void Cancel() override {}

 private:
  std::string mimeType_;
  CefRefPtr<CefStreamReader> reader_;
  IMPLEMENT_REFCOUNTING(CefStreamResourceHandler);
};
