#include "platform/cef/CefMessageReplyImpl.h"

#include "platform/cef/CefMessageCodec.h"
#include "platform/cef/CefTask.h"

CefMessageReplyImpl::CefMessageReplyImpl(WebKitUserMessage* message)
    : message_(WEBKIT_USER_MESSAGE(g_object_ref(message))) {}

// The main thread drops the last reference after sending (see Send), so this runs there.
CefMessageReplyImpl::~CefMessageReplyImpl() {
  if (message_) g_object_unref(message_);
}

bool CefMessageReplyImpl::IsPending() {
  std::lock_guard<std::mutex> guard(lock_);
  return pending_;
}

bool CefMessageReplyImpl::Send(bool handled, CefRefPtr<CefListValue> arguments) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (!pending_) return false;
    pending_ = false;
  }
  CefRefPtr<CefMessageReplyImpl> self = this;
  CefRefPtr<CefListValue> args = arguments ? arguments->Copy() : CefListValue::Create();
  auto send = [self, handled, args] {
    WebKitUserMessage* message = self->message_;
    GVariant* reply = g_variant_new("(b@av)", handled, CefMessageCodec::ToVariant(args));
    webkit_user_message_send_reply(message, webkit_user_message_new(webkit_user_message_get_name(message), reply));
  };
  if (CefCurrentlyOn(TID_UI)) send();
  else CefPostTask(TID_UI, CefCreateClosureTask(send));
  return true;
}

void CefMessageReplyImpl::SetDropObserver(std::function<void()> observer) {
  std::lock_guard<std::mutex> guard(lock_);
  dropObserver_ = std::move(observer);
}

void CefMessageReplyImpl::Drop() {
  if (!Send(false, nullptr)) return;
  std::function<void()> observer;
  {
    std::lock_guard<std::mutex> guard(lock_);
    observer.swap(dropObserver_);
  }
  if (observer) observer();
}
