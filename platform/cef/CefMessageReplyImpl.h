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
  void SetDropObserver(std::function<void()> observer) override;
  // The sender's page or process is gone: answer "not handled" so that it frees its callback,
  // and tell the observer. Main thread.
  void Drop();

 private:
  std::mutex lock_;
  WebKitUserMessage* message_;
  bool pending_ = true;
  std::function<void()> dropObserver_;
  IMPLEMENT_REFCOUNTING(CefMessageReplyImpl);
};
