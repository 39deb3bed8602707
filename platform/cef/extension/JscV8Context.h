// A script context over a JSCContext: the layer's own object for one global object of the web
// process (one document of one frame, or a bare context). Web-process main thread only.
#pragma once

#include <jsc/jsc.h>

#include "platform/cef/CefV8.h"

class JscV8Context : public CefV8Context {
 public:
  // Becomes the context's object for JscV8Context::Of until it is invalidated.
  explicit JscV8Context(JSCContext* context);
  ~JscV8Context() override;

  // The object made for a JSCContext, or a passing one when none is (its document went).
  static CefRefPtr<JscV8Context> Of(JSCContext* context);

  // Null once invalidated.
  JSCContext* Js() const { return context_; }
  // The document changed or the frame went: the context answers nothing more.
  void Invalidate();

  // The page's own constructors and functions as they were when the context was made, so that a
  // page that replaces them does not change what the layer builds. Null once invalidated.
  JSCValue* DateConstructor() const { return date_; }
  JSCValue* ReflectApply() const { return apply_; }

  int GetIdentifier() override { return id_; }
  CefRefPtr<CefBrowser> GetBrowser() override { return nullptr; }
  CefRefPtr<CefFrame> GetFrame() override { return nullptr; }
  bool IsValid() override { return context_ != nullptr; }
  bool IsSame(CefRefPtr<CefV8Context> that) override { return that.get() == this; }
  CefRefPtr<CefV8Value> GetGlobal() override;
  bool Enter() override { return IsValid(); }
  bool Exit() override { return IsValid(); }
  bool Eval(const CefString& code, CefRefPtr<CefV8Value>& retval, CefRefPtr<CefV8Exception>& exception) override;

  // The current context for the life of the scope (CefV8Context::GetCurrentContext).
  class Scope {
   public:
    explicit Scope(CefRefPtr<CefV8Context> context);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

 private:
  JSCContext* context_;
  JSCValue* date_ = nullptr;
  JSCValue* apply_ = nullptr;
  const int id_;
  IMPLEMENT_REFCOUNTING(JscV8Context);
};

// Clears what the engine calls left behind, then tells whether the call in between threw (and
// clears that too): no exception of the layer's own calls reaches the page.
class JscExceptionCheck {
 public:
  explicit JscExceptionCheck(JSCContext* context) : context_(context) { jsc_context_clear_exception(context_); }
  // The exception the call threw, cleared from the context; null when none. Caller owns it.
  JSCException* Take();
  bool Threw() {
    JSCException* exception = Take();
    if (exception) g_object_unref(exception);
    return exception != nullptr;
  }

 private:
  JSCContext* context_;
};
