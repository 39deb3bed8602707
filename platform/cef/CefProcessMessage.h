// A named message with an argument list, passed between the browser and a web process.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefListValue.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

// The answer to one web-process message: sent once, at any time, from any thread.
class CefMessageReply : public virtual CefBaseRefCounted {
 public:
  // False when the message was answered already or dropped (its page navigated, its web process
  // ended, its browser closed): the sender's callback is gone and nothing is sent.
  virtual bool Send(bool handled, CefRefPtr<CefListValue> arguments) = 0;
  virtual bool IsPending() = 0;
  // Called on the UI thread if the layer drops the message unanswered (see Send); that is how a
  // page's navigation or its web process's end reaches whoever took the answer.
  virtual void SetDropObserver(std::function<void()> observer) = 0;
};

class CefProcessMessage : public CefBaseRefCounted {
 public:
  static CefRefPtr<CefProcessMessage> Create(const CefString& name) { return new CefProcessMessage(name); }

  CefString GetName() const { return name_; }
  CefRefPtr<CefListValue> GetArgumentList() const { return arguments_; }

  // The frame a web-process message came from, as the web process's WebKit names it (never what
  // page script says). Id 0, not main and an empty URL for messages built here.
  std::int64_t GetFrameId() const { return frameId_; }
  bool IsFromMainFrame() const { return fromMainFrame_; }
  CefString GetFrameUrl() const { return frameUrl_; }
  void SetSourceFrame(std::int64_t id, bool isMain, const CefString& url) {
    frameId_ = id;
    fromMainFrame_ = isMain;
    frameUrl_ = url;
  }

  // Arguments of an answer given at once: when the handler returns without taking the reply,
  // the layer sends (handled, these arguments) back to the sender.
  CefRefPtr<CefListValue> GetReplyArgumentList() const { return reply_; }

  // Takes over the answer of a web-process message, to send it later; null for messages built
  // here and once taken.
  CefRefPtr<CefMessageReply> TakeReply() {
    std::lock_guard<std::mutex> guard(lock_);
    CefRefPtr<CefMessageReply> reply = pendingReply_;
    pendingReply_ = nullptr;
    if (reply) replyTaken_ = true;
    return reply;
  }
  bool ReplyTaken() const {
    std::lock_guard<std::mutex> guard(lock_);
    return replyTaken_;
  }
  // The layer's side.
  void AttachReply(CefRefPtr<CefMessageReply> reply) {
    std::lock_guard<std::mutex> guard(lock_);
    pendingReply_ = reply;
    replyTaken_ = false;
  }

 private:
  explicit CefProcessMessage(const CefString& name)
      : name_(name), arguments_(CefListValue::Create()), reply_(CefListValue::Create()) {}

  CefString name_;
  CefRefPtr<CefListValue> arguments_;
  std::int64_t frameId_ = 0;
  bool fromMainFrame_ = false;
  CefString frameUrl_;
  CefRefPtr<CefListValue> reply_;
  mutable std::mutex lock_;
  CefRefPtr<CefMessageReply> pendingReply_;
  bool replyTaken_ = false;

  IMPLEMENT_REFCOUNTING(CefProcessMessage);
};
