/*
 * Ties each JSCContext to one JscV8Context by a pointer stored on the GObject itself, and decides
 * which context counts as current. Of reads that pointer back, and Invalidate removes it together
 * with the references the object holds. Eval brackets the engine call with JscExceptionCheck, so a
 * throw comes back as an exception object. Scope and GetCurrentContext share a per-thread stack,
 * which takes precedence over the context of the running script.
 */
#include "platform/cef/extension/JscV8Context.h"

#include <vector>

#include "platform/cef/extension/JscV8Value.h"

namespace {

constexpr char kContextKey[] = "veko-v8-context";
int g_nextContextId = 1;
// The scopes open on this thread, innermost last.
thread_local std::vector<CefRefPtr<CefV8Context>> g_current;

class JscV8Exception : public CefV8Exception {
 public:
  explicit JscV8Exception(JSCException* exception)
      : message_(jsc_exception_get_message(exception)), line_(static_cast<int>(jsc_exception_get_line_number(exception))) {}
  CefString GetMessage() override { return message_; }
  int GetLineNumber() override { return line_; }

 private:
  const CefString message_;
  const int line_;
  IMPLEMENT_REFCOUNTING(JscV8Exception);
};

// A function of the global object (name null) or of one of its objects; null when missing.
JSCValue* GlobalFunction(JSCContext* context, const char* object, const char* name) {
  JscExceptionCheck check(context);
  JSCValue* found = jsc_context_get_value(context, object);
  if (found && name) {
    JSCValue* holder = found;
    // Reading a property of a non-object is skipped, so a page that set the holder to a number
    // gives null here.
    found = jsc_value_is_object(holder) ? jsc_value_object_get_property(holder, name) : nullptr;
    g_object_unref(holder);
  }
  if (check.Threw() || (found && !jsc_value_is_function(found))) g_clear_object(&found);
  return found;
}

}  // namespace

JSCException* JscExceptionCheck::Take() {
  JSCException* exception = jsc_context_get_exception(context_);
  if (!exception) return nullptr;
  // The context lends its exception, so the reference must be taken before the clear drops the
  // context's own.
  g_object_ref(exception);
  jsc_context_clear_exception(context_);
  return exception;
}

JscV8Context::JscV8Context(JSCContext* context)
    : context_(JSC_CONTEXT(g_object_ref(context))), id_(g_nextContextId++) {
  date_ = GlobalFunction(context_, "Date", nullptr);
  apply_ = GlobalFunction(context_, "Reflect", "apply");
  // The stored pointer holds no reference; Invalidate must remove it before this object dies, or
  // Of would return freed memory.
  g_object_set_data(G_OBJECT(context_), kContextKey, this);
}

JscV8Context::~JscV8Context() { Invalidate(); }

CefRefPtr<JscV8Context> JscV8Context::Of(JSCContext* context) {
  if (!context) return nullptr;
  if (auto* made = static_cast<JscV8Context*>(g_object_get_data(G_OBJECT(context), kContextKey))) return made;
  CefRefPtr<JscV8Context> passing = new JscV8Context(context);
  // A passing object never stands for the context once it is gone.
  g_object_set_data(G_OBJECT(context), kContextKey, nullptr);
  return passing;
}

void JscV8Context::Invalidate() {
  if (!context_) return;
  // A later object may have taken over the key, and its entry must stay.
  if (g_object_get_data(G_OBJECT(context_), kContextKey) == this) g_object_set_data(G_OBJECT(context_), kContextKey, nullptr);
  g_clear_object(&date_);
  g_clear_object(&apply_);
  g_clear_object(&context_);
}

CefRefPtr<CefV8Value> JscV8Context::GetGlobal() {
  return context_ ? JscV8Value::Adopt(jsc_context_get_global_object(context_)) : nullptr;
}

bool JscV8Context::Eval(const CefString& code, CefRefPtr<CefV8Value>& retval, CefRefPtr<CefV8Exception>& exception) {
  retval = nullptr;
  exception = nullptr;
  if (!context_) return false;
  JscExceptionCheck check(context_);
  JSCValue* result = jsc_context_evaluate(context_, code.c_str(), static_cast<gssize>(code.length()));
  // A throw gives false with exception set, while an invalidated context gives false with both
  // outputs null.
  if (JSCException* thrown = check.Take()) {
    exception = new JscV8Exception(thrown);
    g_object_unref(thrown);
    if (result) g_object_unref(result);
    return false;
  }
  retval = JscV8Value::Adopt(result);
  return true;
}

JscV8Context::Scope::Scope(CefRefPtr<CefV8Context> context) { g_current.push_back(context); }

// Pops whatever is last, so scopes must end in the reverse order of their start.
JscV8Context::Scope::~Scope() { g_current.pop_back(); }

CefRefPtr<CefV8Context> CefV8Context::GetCurrentContext() {
  if (!g_current.empty()) return g_current.back();
  return JscV8Context::Of(jsc_context_get_current()).get();
}
