// Drives one resource handler for one WebKit custom-scheme request: ask the client's request
// handler (then the scheme's factory) for a handler, let it process the request, send the head,
// then stream the body to the page as the handler produces it. When WebKit drops the request (the
// page navigated away, the view closed) the handler is cancelled. Main thread; the handler's
// callbacks may come from any thread.
#pragma once

#include <string>

#include <gio/gio.h>
#include <webkit2/webkit2.h>

#include "platform/cef/CefCallback.h"
#include "platform/cef/CefResourceHandler.h"

class CefSchemeRequestJob : public CefCallback {
 public:
  static void Start(WebKitURISchemeRequest* request);

  void Continue() override;
  void Cancel() override;

  // The body stream's side (main thread).
  void Read(GTask* task, void* buffer, gsize count);
  void StreamClosed();

 private:
  enum class Step { Processing, Streaming, Done };

  explicit CefSchemeRequestJob(WebKitURISchemeRequest* request);
  ~CefSchemeRequestJob() override;
  void Resume();
  void SendHead();
  void ReadPending();
  void EndStream(GError* error);
  void Fail(int code, const char* message);
  // The page no longer wants the body.
  void Abort();

  WebKitURISchemeRequest* request_ = nullptr;
  CefRefPtr<CefResourceHandler> handler_;
  CefRefPtr<CefResponse> response_;
  Step step_ = Step::Processing;
  // Completes (or fails) the pending read and stops watching its cancellable.
  void CompleteRead(gssize result, GError* error);
  static void OnReadCancelled(GCancellable* cancellable, gpointer self);

  GTask* pendingRead_ = nullptr;
  gulong cancelHandler_ = 0;
  void* pendingBuffer_ = nullptr;
  gsize pendingCount_ = 0;
  bool bodyEnded_ = false;

  IMPLEMENT_REFCOUNTING(CefSchemeRequestJob);
};
