// The answer owed to one WebKit user message of a web process.
#pragma once

#include <mutex>

#include <webkit2/webkit2.h>

#include "platform/cef/CefProcessMessage.h"

class CefMessageReplyImpl : public CefMessageReply {
 public:
  explicit CefMessageReplyImpl(WebKitUserMessage* message);
  ~CefMessageReplyImpl() override;

  // Any thread; the reply itself goes out on the main thread.
  bool Send(bool handled, CefRefPtr<CefListValue> arguments) override;
  bool IsPending() override;
  // The sender's page or process is gone: answer "not handled" so that it frees its callback.
  void Drop() { Send(false, nullptr); }

 private:
  std::mutex lock_;
  WebKitUserMessage* message_;
  bool pending_ = true;
  IMPLEMENT_REFCOUNTING(CefMessageReplyImpl);
};
