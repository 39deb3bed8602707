#include "shell/renderer/PerformanceTestTable.h"

#include "platform/cef/CefV8.h"
#include "shell/renderer/PerfStopwatch.h"

namespace client::performance_test {

namespace {

constexpr int kDefaultIterations = 100000;

// Only the work lies inside the timed span; each value it makes goes at the end of its iteration.
template <class Work>
std::int64_t TimeIterations(int iterations, Work&& work) {
  PerfStopwatch stopwatch;
  stopwatch.Start();
  for (int i = 0; i < iterations; ++i) work();
  stopwatch.Stop();
  return stopwatch.Delta();
}

// A function handler that does nothing and answers whether it handled the call.
template <bool kHandled>
class AnsweringHandler : public CefV8Handler {
 public:
  bool Execute(const CefString&, CefRefPtr<CefV8Value>, const CefV8ValueList&, CefRefPtr<CefV8Value>&,
               CefString&) override {
    return kHandled;
  }
  IMPLEMENT_REFCOUNTING(AnsweringHandler);
};

std::int64_t PerfTestV8NullCreate(int iterations) {
  return TimeIterations(iterations, [] { CefRefPtr<CefV8Value> value = CefV8Value::CreateNull(); });
}

std::int64_t PerfTestV8BoolCreate(int iterations) {
  return TimeIterations(iterations, [] { CefRefPtr<CefV8Value> value = CefV8Value::CreateBool(true); });
}

std::int64_t PerfTestV8IntCreate(int iterations) {
  return TimeIterations(iterations, [] { CefRefPtr<CefV8Value> value = CefV8Value::CreateInt(-5); });
}

std::int64_t PerfTestV8UIntCreate(int iterations) {
  return TimeIterations(iterations, [] { CefRefPtr<CefV8Value> value = CefV8Value::CreateUInt(10); });
}

std::int64_t PerfTestV8DoubleCreate(int iterations) {
  return TimeIterations(iterations, [] { CefRefPtr<CefV8Value> value = CefV8Value::CreateDouble(12.432); });
}

std::int64_t PerfTestV8DateCreate(int iterations) {
  return TimeIterations(iterations, [] {
    CefTime time;
    time.year = 2012;
    time.month = 1;
    time.day_of_week = 0;
    time.day_of_month = 1;
    CefRefPtr<CefV8Value> value = CefV8Value::CreateDate(time);
  });
}

std::int64_t PerfTestV8StringCreate(int iterations) {
  const CefString text = "test string";
  return TimeIterations(iterations, [&] { CefRefPtr<CefV8Value> value = CefV8Value::CreateString(text); });
}

std::int64_t PerfTestV8ArrayCreate(int iterations) {
  return TimeIterations(iterations, [] { CefRefPtr<CefV8Value> value = CefV8Value::CreateArray(1); });
}

std::int64_t PerfTestV8ArraySetValue(int iterations) {
  CefRefPtr<CefV8Value> value = CefV8Value::CreateBool(true);
  CefRefPtr<CefV8Value> array = CefV8Value::CreateArray(1);
  array->SetValue(0, value);
  return TimeIterations(iterations, [&] { array->SetValue(0, value); });
}

std::int64_t PerfTestV8ArrayGetValue(int iterations) {
  CefRefPtr<CefV8Value> value = CefV8Value::CreateBool(true);
  CefRefPtr<CefV8Value> array = CefV8Value::CreateArray(1);
  array->SetValue(0, value);
  return TimeIterations(iterations, [&] { CefRefPtr<CefV8Value> item = array->GetValue(0); });
}

std::int64_t PerfTestV8FunctionCreate(int iterations) {
  using Handler = AnsweringHandler<false>;
  const CefString name = "name";
  CefRefPtr<CefV8Handler> handler = new Handler();
  return TimeIterations(iterations, [&] { CefRefPtr<CefV8Value> value = CefV8Value::CreateFunction(name, handler); });
}

std::int64_t PerfTestV8FunctionExecute(int iterations) {
  using Handler = AnsweringHandler<true>;
  const CefString name = "name";
  CefRefPtr<CefV8Value> function = CefV8Value::CreateFunction(name, new Handler());
  CefRefPtr<CefV8Value> object = CefV8Context::GetCurrentContext()->GetGlobal();
  const CefV8ValueList args;
  return TimeIterations(iterations, [&] { CefRefPtr<CefV8Value> result = function->ExecuteFunction(object, args); });
}

std::int64_t PerfTestV8FunctionExecuteWithContext(int iterations) {
  using Handler = AnsweringHandler<true>;
  const CefString name = "name";
  CefRefPtr<CefV8Value> function = CefV8Value::CreateFunction(name, new Handler());
  CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
  CefRefPtr<CefV8Value> object = context->GetGlobal();
  const CefV8ValueList args;
  return TimeIterations(iterations, [&] {
    CefRefPtr<CefV8Value> result = function->ExecuteFunctionWithContext(context, object, args);
  });
}

std::int64_t PerfTestV8ObjectCreate(int iterations) {
  return TimeIterations(iterations, [] { CefRefPtr<CefV8Value> value = CefV8Value::CreateObject(nullptr); });
}

std::int64_t PerfTestV8ObjectCreateWithAccessor(int iterations) {
  class Accessor : public CefV8Accessor {
   public:
    bool Get(const CefString&, CefRefPtr<CefV8Value>, CefRefPtr<CefV8Value>&, CefString&) override { return true; }
    bool Set(const CefString&, CefRefPtr<CefV8Value>, CefRefPtr<CefV8Value>, CefString&) override { return true; }
    IMPLEMENT_REFCOUNTING(Accessor);
  };

  CefRefPtr<CefV8Accessor> accessor = new Accessor();
  return TimeIterations(iterations, [&] { CefRefPtr<CefV8Value> value = CefV8Value::CreateObject(accessor); });
}

std::int64_t PerfTestV8ObjectSetValue(int iterations) {
  const CefString name = "name";
  CefRefPtr<CefV8Value> value = CefV8Value::CreateBool(true);
  CefRefPtr<CefV8Value> object = CefV8Value::CreateObject(nullptr);
  object->SetValue(name, value, V8_PROPERTY_ATTRIBUTE_NONE);
  return TimeIterations(iterations, [&] { object->SetValue(name, value, V8_PROPERTY_ATTRIBUTE_NONE); });
}

std::int64_t PerfTestV8ObjectGetValue(int iterations) {
  const CefString name = "name";
  CefRefPtr<CefV8Value> value = CefV8Value::CreateBool(true);
  CefRefPtr<CefV8Value> object = CefV8Value::CreateObject(nullptr);
  object->SetValue(name, value, V8_PROPERTY_ATTRIBUTE_NONE);
  return TimeIterations(iterations, [&] { CefRefPtr<CefV8Value> read = object->GetValue(name); });
}

// An object with an accessor, "name" declared on it and written once, as tests 17 and 18 set up.
CefRefPtr<CefV8Value> ObjectWithAccessorProperty(CefRefPtr<CefV8Accessor> accessor, const CefString& name,
                                                 CefRefPtr<CefV8Value> value) {
  CefRefPtr<CefV8Value> object = CefV8Value::CreateObject(accessor);
  object->SetValue(name, V8_ACCESS_CONTROL_DEFAULT, V8_PROPERTY_ATTRIBUTE_NONE);
  object->SetValue(name, value, V8_PROPERTY_ATTRIBUTE_NONE);
  return object;
}

std::int64_t PerfTestV8ObjectSetValueWithAccessor(int iterations) {
  class Accessor : public CefV8Accessor {
   public:
    bool Get(const CefString&, CefRefPtr<CefV8Value>, CefRefPtr<CefV8Value>&, CefString&) override { return true; }
    bool Set(const CefString&, CefRefPtr<CefV8Value>, CefRefPtr<CefV8Value> value, CefString&) override {
      value_ = value;
      return true;
    }

   private:
    CefRefPtr<CefV8Value> value_;
    IMPLEMENT_REFCOUNTING(Accessor);
  };

  const CefString name = "name";
  CefRefPtr<CefV8Value> value = CefV8Value::CreateBool(true);
  CefRefPtr<CefV8Value> object = ObjectWithAccessorProperty(new Accessor(), name, value);
  return TimeIterations(iterations, [&] { object->SetValue(name, value, V8_PROPERTY_ATTRIBUTE_NONE); });
}

std::int64_t PerfTestV8ObjectGetValueWithAccessor(int iterations) {
  class Accessor : public CefV8Accessor {
   public:
    Accessor() : value_(CefV8Value::CreateBool(true)) {}
    bool Get(const CefString&, CefRefPtr<CefV8Value>, CefRefPtr<CefV8Value>& retval, CefString&) override {
      retval = value_;
      return true;
    }
    bool Set(const CefString&, CefRefPtr<CefV8Value>, CefRefPtr<CefV8Value>, CefString&) override { return true; }

   private:
    CefRefPtr<CefV8Value> value_;
    IMPLEMENT_REFCOUNTING(Accessor);
  };

  const CefString name = "name";
  CefRefPtr<CefV8Value> value = CefV8Value::CreateBool(true);
  CefRefPtr<CefV8Value> object = ObjectWithAccessorProperty(new Accessor(), name, value);
  return TimeIterations(iterations, [&] { CefRefPtr<CefV8Value> read = object->GetValue(name); });
}

std::int64_t PerfTestV8ContextEnterExit(int iterations) {
  CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
  return TimeIterations(iterations, [&] {
    context->Enter();
    context->Exit();
  });
}

std::int64_t PerfTestV8ContextEval(int iterations) {
  CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
  const CefString code = "var i = 0;";
  CefRefPtr<CefV8Value> retval;
  CefRefPtr<CefV8Exception> exception;
  return TimeIterations(iterations, [&] { context->Eval(code, retval, exception); });
}

}  // namespace

const PerfTestEntry kPerfTests[kPerfTestsCount] = {
    {"V8NullCreate", PerfTestV8NullCreate, kDefaultIterations},
    {"V8BoolCreate", PerfTestV8BoolCreate, kDefaultIterations},
    {"V8IntCreate", PerfTestV8IntCreate, kDefaultIterations},
    {"V8UIntCreate", PerfTestV8UIntCreate, kDefaultIterations},
    {"V8DoubleCreate", PerfTestV8DoubleCreate, kDefaultIterations},
    {"V8DateCreate", PerfTestV8DateCreate, kDefaultIterations},
    {"V8StringCreate", PerfTestV8StringCreate, kDefaultIterations},
    {"V8ArrayCreate", PerfTestV8ArrayCreate, kDefaultIterations},
    {"V8ArraySetValue", PerfTestV8ArraySetValue, kDefaultIterations},
    {"V8ArrayGetValue", PerfTestV8ArrayGetValue, kDefaultIterations},
    {"V8FunctionCreate", PerfTestV8FunctionCreate, kDefaultIterations},
    {"V8FunctionExecute", PerfTestV8FunctionExecute, kDefaultIterations},
    {"V8FunctionExecuteWithContext", PerfTestV8FunctionExecuteWithContext, kDefaultIterations},
    {"V8ObjectCreate", PerfTestV8ObjectCreate, kDefaultIterations},
    {"V8ObjectCreateWithAccessor", PerfTestV8ObjectCreateWithAccessor, kDefaultIterations},
    {"V8ObjectSetValue", PerfTestV8ObjectSetValue, kDefaultIterations},
    {"V8ObjectGetValue", PerfTestV8ObjectGetValue, kDefaultIterations},
    {"V8ObjectSetValueWithAccessor", PerfTestV8ObjectSetValueWithAccessor, kDefaultIterations},
    {"V8ObjectGetValueWithAccessor", PerfTestV8ObjectGetValueWithAccessor, kDefaultIterations},
    {"V8ContextEnterExit", PerfTestV8ContextEnterExit, kDefaultIterations},
    {"V8ContextEval", PerfTestV8ContextEval, kDefaultIterations},
};

}  // namespace client::performance_test
