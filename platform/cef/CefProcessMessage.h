// A named message with an argument list, passed between the browser and a web process.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefListValue.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

class CefProcessMessage : public CefBaseRefCounted {
 public:
  static CefRefPtr<CefProcessMessage> Create(const CefString& name) { return new CefProcessMessage(name); }

  CefString GetName() const { return name_; }
  CefRefPtr<CefListValue> GetArgumentList() const { return arguments_; }

  // URL of the frame a web-process message came from (empty for messages built here).
  CefString GetFrameUrl() const { return frameUrl_; }
  void SetFrameUrl(const CefString& url) { frameUrl_ = url; }

  // Arguments of the answer to a web-process message; the layer sends them back when the
  // handler returns.
  CefRefPtr<CefListValue> GetReplyArgumentList() const { return reply_; }

 private:
  explicit CefProcessMessage(const CefString& name)
      : name_(name), arguments_(CefListValue::Create()), reply_(CefListValue::Create()) {}

  CefString name_;
  CefRefPtr<CefListValue> arguments_;
  CefString frameUrl_;
  CefRefPtr<CefListValue> reply_;

  IMPLEMENT_REFCOUNTING(CefProcessMessage);
};
