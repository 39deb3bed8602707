#include "shell/renderer/PerformanceTestHandler.h"

#include <string>

#include "shell/renderer/PerformanceTestTable.h"

namespace client::performance_test {

bool V8Handler::Execute(const CefString& name, CefRefPtr<CefV8Value>, const CefV8ValueList& arguments,
                        CefRefPtr<CefV8Value>& retval, CefString& exception) {
  if (name == kRunPerfTest)
    RunPerfTest(arguments, retval, exception);
  else if (name == kGetPerfTests)
    retval = GetPerfTests();
  else if (name == kPerfTestReturnValue)
    PerfTestReturnValue(arguments, retval, exception);
  return true;
}

void V8Handler::RunPerfTest(const CefV8ValueList& arguments, CefRefPtr<CefV8Value>& retval, CefString& exception) {
  if (arguments.size() != 1 || !arguments[0]->IsString()) {
    exception = "Invalid function parameters";
    return;
  }
  const CefString name = arguments[0]->GetStringValue();
  for (const PerfTestEntry& entry : kPerfTests) {
    if (name == entry.name) {
      retval = CefV8Value::CreateInt(static_cast<std::int32_t>(entry.test(entry.iterations)));
      return;
    }
  }
  exception = "Unknown test: " + name.ToString();
}

CefRefPtr<CefV8Value> V8Handler::GetPerfTests() {
  CefRefPtr<CefV8Value> list = CefV8Value::CreateArray(kPerfTestsCount);
  for (int i = 0; i < kPerfTestsCount; ++i) {
    CefRefPtr<CefV8Value> entry = CefV8Value::CreateArray(2);
    entry->SetValue(0, CefV8Value::CreateString(kPerfTests[i].name));
    entry->SetValue(1, CefV8Value::CreateUInt(static_cast<std::uint32_t>(kPerfTests[i].iterations)));
    list->SetValue(i, entry);
  }
  return list;
}

void V8Handler::PerfTestReturnValue(const CefV8ValueList& arguments, CefRefPtr<CefV8Value>& retval,
                                    CefString& exception) {
  if (arguments.empty()) {
    retval = CefV8Value::CreateInt(1);
    return;
  }
  if (arguments.size() != 1 || !arguments[0]->IsInt()) return;
  switch (arguments[0]->GetIntValue()) {
    case 0: retval = CefV8Value::CreateUndefined(); break;
    case 1: retval = CefV8Value::CreateNull(); break;
    case 2: retval = CefV8Value::CreateBool(true); break;
    case 3: retval = CefV8Value::CreateInt(1); break;
    case 4: retval = CefV8Value::CreateUInt(1); break;
    case 5: retval = CefV8Value::CreateDouble(1.234); break;
    case 6: {
      CefTime now;
      cef_time_now(&now);
      retval = CefV8Value::CreateDate(now);
      break;
    }
    case 7: retval = CefV8Value::CreateString("Hello, world!"); break;
    case 8: retval = CefV8Value::CreateObject(nullptr); break;
    case 9: retval = CefV8Value::CreateArray(8); break;
    case 10: exception = "Not implemented"; break;
    default: exception = "Not supported"; break;
  }
}

}  // namespace client::performance_test
