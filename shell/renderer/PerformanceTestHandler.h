// The native side of the page's three performance-test functions, one instance per context.
// Render thread only.
#pragma once

#include "platform/cef/CefV8.h"

namespace client::performance_test {

inline constexpr char kGetPerfTests[] = "GetPerfTests";
inline constexpr char kRunPerfTest[] = "RunPerfTest";
inline constexpr char kPerfTestReturnValue[] = "PerfTestReturnValue";

class V8Handler : public CefV8Handler {
 public:
  V8Handler() = default;

  // Always true: a bad call is answered by the exception text, thrown into the page.
  bool Execute(const CefString& name, CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments,
               CefRefPtr<CefV8Value>& retval, CefString& exception) override;

 private:
  static void RunPerfTest(const CefV8ValueList& arguments, CefRefPtr<CefV8Value>& retval, CefString& exception);
  static CefRefPtr<CefV8Value> GetPerfTests();
  static void PerfTestReturnValue(const CefV8ValueList& arguments, CefRefPtr<CefV8Value>& retval,
                                  CefString& exception);

  IMPLEMENT_REFCOUNTING(V8Handler);
};

}  // namespace client::performance_test
