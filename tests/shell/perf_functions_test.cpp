// The script-value layer and the performance-test functions on a bare script context, without a
// web process (so the layer runs under the sanitizers too): every benchmark, number kinds,
// accessors, calls, dates, eval, the time record and the stopwatch.
#include <gtest/gtest.h>
#include <jsc/jsc.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/cef/extension/JscV8Context.h"
#include "platform/cef/extension/JscV8Value.h"
#include "shell/renderer/PerfStopwatch.h"
#include "shell/renderer/PerformanceTest.h"
#include "shell/renderer/PerformanceTestTable.h"

namespace {

// Each test gets a new script context, wrapped in a JscV8Context, with the performance functions
// installed by the render delegate's own OnContextCreated. Tests reach it in two ways: Run passes
// script through plain JSC calls, while Value and SetGlobal go through the value layer.
class BareContextTest : public testing::Test {
 protected:
  void SetUp() override {
    js_ = jsc_context_new();
    context_ = new JscV8Context(js_);
    CefRefPtr<client::performance_test::RenderDelegate> delegate = new client::performance_test::RenderDelegate();
    // Values can only be created while a context is current, as OutsideAContextNothingIsMade
    // shows. This scope ends with SetUp, so a test that creates values itself has to open its own.
    JscV8Context::Scope scope(context_.get());
    delegate->OnContextCreated(nullptr, nullptr, nullptr, context_.get());
  }
  void TearDown() override {
    // The wrapper is invalidated and dropped while the fixture still holds its reference to the
    // script context. The loop after the unref then runs whatever is already pending on the
    // default main context, so it does not spill into the next test.
    context_->Invalidate();
    context_ = nullptr;
    g_object_unref(js_);
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
  }

  // The script's value as JSON ("undefined" for none), or "threw <message>".
  std::string Run(const std::string& script) {
    JSCValue* value = jsc_context_evaluate(js_, script.c_str(), -1);
    std::string out;
    // An exception stays pending on the context until it is cleared, and a later Run would report
    // it as its own. The message has to be copied out first, since clearing releases the exception
    // it belongs to.
    if (JSCException* exception = jsc_context_get_exception(js_)) {
      out = std::string("threw ") + jsc_exception_get_message(exception);
      jsc_context_clear_exception(js_);
    } else {
      char* json = jsc_value_to_json(value, 0);
      out = json ? json : "undefined";
      g_free(json);
    }
    g_object_unref(value);
    return out;
  }
  CefRefPtr<CefV8Value> Value(const std::string& script) {
    // Evaluating returns a reference that the caller owns. It is handed to Adopt, so nothing is
    // released here, unlike in Run. A pending exception is not checked either, so this is for
    // scripts that do not throw.
    return JscV8Value::Adopt(jsc_context_evaluate(js_, script.c_str(), -1));
  }
  void SetGlobal(const char* name, CefRefPtr<CefV8Value> value) {
    // The assertion returns from this helper only; the calling test records the failure and
    // continues.
    ASSERT_TRUE(context_->GetGlobal()->SetValue(name, value, V8_PROPERTY_ATTRIBUTE_NONE));
  }

  JSCContext* js_ = nullptr;
  CefRefPtr<JscV8Context> context_;
};

// Every binding operation of the table, fewer times than a page's run (which the browser test
// makes): the sanitized layer is many times slower.
TEST_F(BareContextTest, EveryBenchmarkRunsItsOperation) {
  {
    // The inner block closes the scope before the Run calls below, so those enter the functions
    // from script with no scope opened by the test.
    JscV8Context::Scope scope(context_.get());
    for (const client::performance_test::PerfTestEntry& entry : client::performance_test::kPerfTests)
      EXPECT_GE(entry.test(5000), 0) << entry.name;
  }
  EXPECT_EQ(Run("var ms = RunPerfTest('V8ContextEnterExit'); ms >= 0 && ms === Math.floor(ms)"), "true");
  // The lookup is case-sensitive: this differs from the listed V8NullCreate only in its letter
  // case.
  EXPECT_EQ(Run("RunPerfTest('V8nullcreate')"), "threw Unknown test: V8nullcreate");
}

// The kinds overlap and follow the value's range: 10 is all three, -5 is no unsigned, 2147483648
// is one past the signed 32-bit range and 4294967296 one past the unsigned. Strings, booleans and
// null are not converted, so '5' is none of them.
TEST_F(BareContextTest, NumbersAreIntUIntOrDoubleByTheirValue) {
  struct Case {
    const char* script;
    bool isInt, isUInt, isDouble;
  } cases[] = {
      {"-5", true, false, true},           {"10", true, true, true},
      {"2147483647", true, true, true},    {"2147483648", false, true, true},
      {"-2147483649", false, false, true}, {"4294967295", false, true, true},
      {"4294967296", false, false, true},  {"1.5", false, false, true},
      {"NaN", false, false, true},         {"'5'", false, false, false},
      {"true", false, false, false},       {"null", false, false, false},
  };
  for (const Case& c : cases) {
    CefRefPtr<CefV8Value> value = Value(c.script);
    EXPECT_EQ(value->IsInt(), c.isInt) << c.script;
    EXPECT_EQ(value->IsUInt(), c.isUInt) << c.script;
    EXPECT_EQ(value->IsDouble(), c.isDouble) << c.script;
  }
  EXPECT_EQ(Value("4294967295")->GetUIntValue(), 4294967295u);
  EXPECT_EQ(Value("-5")->GetIntValue(), -5);
  EXPECT_EQ(Value("'文字'")->GetStringValue().ToString(), "文字");
  // A number read as a string gives an empty text, not "5"; the getter does not convert.
  // RecordingHandler below depends on this when it looks at its first argument.
  EXPECT_EQ(Value("5")->GetStringValue().ToString(), "");
}

// The accessor keeps a single stored value for all property names, so whatever was written through
// one name is read back through any other. Get and Set both report the property as handled.
class RecordingAccessor : public CefV8Accessor {
 public:
  bool Get(const CefString& name, CefRefPtr<CefV8Value> object, CefRefPtr<CefV8Value>& retval,
           CefString& exception) override {
    // The object's own "tag" is read back during the call to prove which object was passed in. The
    // test sets tag as an ordinary property and never declares it, so this read does not come back
    // into Get.
    CefRefPtr<CefV8Value> tag = object ? object->GetValue("tag") : nullptr;
    seenTag = tag ? tag->GetStringValue().ToString() : "(none)";
    // Both an exception and a value are handed back for "bad"; the test expects the exception to
    // win.
    if (name == "bad") exception = "no bad";
    retval = stored;
    return true;
  }
  bool Set(const CefString&, CefRefPtr<CefV8Value>, CefRefPtr<CefV8Value> value, CefString&) override {
    stored = value;
    ++sets;
    return true;
  }

  CefRefPtr<CefV8Value> stored;
  std::string seenTag;
  int sets = 0;
  IMPLEMENT_REFCOUNTING(RecordingAccessor);
};

TEST_F(BareContextTest, DeclaredPropertiesReachTheAccessorFromScriptAndFromTheLayer) {
  JscV8Context::Scope scope(context_.get());
  CefRefPtr<RecordingAccessor> accessor = new RecordingAccessor();
  CefRefPtr<CefV8Value> object = CefV8Value::CreateObject(accessor.get());
  EXPECT_TRUE(object->SetValue("name", V8_ACCESS_CONTROL_DEFAULT, V8_PROPERTY_ATTRIBUTE_NONE));
  EXPECT_TRUE(object->SetValue("fixed", V8_ACCESS_CONTROL_DEFAULT, V8_PROPERTY_ATTRIBUTE_READONLY));
  EXPECT_TRUE(object->SetValue("bad", V8_ACCESS_CONTROL_DEFAULT, V8_PROPERTY_ATTRIBUTE_NONE));
  // Without an accessor there is nothing to answer for a declared property, so the declaration is
  // refused.
  EXPECT_FALSE(CefV8Value::CreateObject(nullptr)->SetValue("name", V8_ACCESS_CONTROL_DEFAULT,
                                                          V8_PROPERTY_ATTRIBUTE_NONE));
  SetGlobal("obj", object);

  // tag was not declared and becomes a plain property. Assigning name calls Set, which stores 7,
  // and reading it calls Get, so the sum is 8 with one Set counted.
  EXPECT_EQ(Run("obj.tag = 'me'; obj.name = 7; obj.name + 1"), "8");
  EXPECT_EQ(accessor->sets, 1);
  EXPECT_EQ(accessor->seenTag, "me") << "the accessor is given the object";
  // The write is dropped without an exception. The 7 that comes back is the value stored through
  // name, since Get ignores which property was asked for.
  EXPECT_EQ(Run("obj.fixed = 1; obj.fixed"), "7") << "a read-only property never reaches Set";
  EXPECT_EQ(accessor->sets, 1);
  EXPECT_EQ(Run("obj.bad"), "threw no bad");
  EXPECT_EQ(object->GetValue("name")->GetIntValue(), 7);
  // A read made through the layer turns the accessor's exception into a null result, and the next
  // check confirms that nothing stays pending on the script context.
  EXPECT_EQ(object->GetValue("bad"), nullptr);
  EXPECT_EQ(jsc_context_get_exception(js_), nullptr) << "the layer's own read keeps its exception";
  // The overload that takes a value writes through the accessor as a script assignment does, so
  // the accessor's stored value becomes "x".
  EXPECT_TRUE(object->SetValue("name", CefV8Value::CreateString("x"), V8_PROPERTY_ATTRIBUTE_NONE));
  EXPECT_EQ(accessor->stored->GetStringValue().ToString(), "x");
}

class RecordingHandler : public CefV8Handler {
 public:
  bool Execute(const CefString& name, CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments,
               CefRefPtr<CefV8Value>& retval, CefString& exception) override {
    calledAs = name.ToString();
    hadObject = object && object->IsObject();
    // The check for an empty list must come first, as f() would have no element to read. The
    // return value counts the arguments, and an exception text overrides it even though Execute
    // returns true.
    if (!arguments.empty() && arguments[0]->GetStringValue().ToString() == "throw") exception = "boom";
    retval = CefV8Value::CreateInt(static_cast<int>(arguments.size()));
    return true;
  }

  std::string calledAs;
  bool hadObject = false;
  IMPLEMENT_REFCOUNTING(RecordingHandler);
};

TEST_F(BareContextTest, FunctionsCallTheirHandlerAndScriptFunctionsAreCalledWithThis) {
  JscV8Context::Scope scope(context_.get());
  CefRefPtr<RecordingHandler> handler = new RecordingHandler();
  SetGlobal("f", CefV8Value::CreateFunction("f", handler.get()));
  EXPECT_EQ(Run("f(1, 'a', null)"), "3");
  EXPECT_EQ(handler->calledAs, "f");
  // The bare call f(...) names no receiver, yet the handler is still given an object.
  EXPECT_TRUE(handler->hadObject);
  // A try statement has a completion value, so the catch branch's text is what Run sees. It shows
  // that the handler's text arrives as a real Error object carrying that message.
  EXPECT_EQ(Run("try { f('throw'); } catch (e) { e.name + ':' + e.message }"), "\"Error:boom\"");

  CefRefPtr<CefV8Value> joined = Value("(function (x) { return this.tag + x; })");
  CefRefPtr<CefV8Value> self = Value("({tag: 't'})");
  CefRefPtr<CefV8Value> result = joined->ExecuteFunction(self, {CefV8Value::CreateString("!")});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->GetStringValue().ToString(), "t!");
  // A throwing function gives a null result. The missing receiver is accepted too.
  EXPECT_EQ(Value("(function () { throw new Error('x'); })")->ExecuteFunction(nullptr, {}), nullptr);
  EXPECT_EQ(jsc_context_get_exception(js_), nullptr) << "a call's exception does not reach the page";
  // This is a second wrapper around the same live script context. After Invalidate, calls through
  // it fail, while the same function still works through context_ below, so validity belongs to
  // the wrapper.
  CefRefPtr<JscV8Context> gone = new JscV8Context(js_);
  gone->Invalidate();
  EXPECT_EQ(joined->ExecuteFunctionWithContext(gone.get(), self, {}), nullptr);
  CefRefPtr<CefV8Value> viaContext = joined->ExecuteFunctionWithContext(context_.get(), self, {Value("1")});
  ASSERT_TRUE(viaContext);
  EXPECT_EQ(viaContext->GetStringValue().ToString(), "t1");
}

TEST_F(BareContextTest, DatesAreUtcTimesAndSurviveAPageThatReplacesDate) {
  JscV8Context::Scope scope(context_.get());
  CefTime time;
  time.year = 2012;
  time.month = 1;
  time.day_of_month = 1;
  SetGlobal("d", CefV8Value::CreateDate(time));
  EXPECT_EQ(Run("d.toISOString()"), "\"2012-01-01T00:00:00.000Z\"");
  // From here on, the layer cannot look up Date or Reflect.apply in the page and still work.
  // Creating d2 and calling a function with it as the receiver both have to succeed without them.
  Run("Date = null; Reflect.apply = null;");
  SetGlobal("d2", CefV8Value::CreateDate(time));
  // instanceof cannot be used once Date is null, so the built-in class tag identifies the object.
  // The number is 1325376000 seconds, 1 January 2012 UTC, in milliseconds.
  EXPECT_EQ(Run("Object.prototype.toString.call(d2) + d2.getTime()"), "\"[object Date]1325376000000\"");
  CefRefPtr<CefV8Value> result = Value("(function () { return this.getTime(); })")->ExecuteFunction(Value("d2"), {});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->GetDoubleValue(), 1325376000000.0);
}

TEST_F(BareContextTest, EvalAnswersTheValueOrTheException) {
  CefRefPtr<CefV8Value> retval;
  CefRefPtr<CefV8Exception> exception;
  ASSERT_TRUE(context_->Eval("var i = 0; i + 2", retval, exception));
  EXPECT_EQ(retval->GetIntValue(), 2);
  EXPECT_EQ(exception, nullptr);
  EXPECT_FALSE(context_->Eval("\nthrow new Error('x');", retval, exception));
  EXPECT_EQ(retval, nullptr);
  ASSERT_TRUE(exception);
  EXPECT_EQ(exception->GetMessage().ToString(), "x");
  EXPECT_EQ(exception->GetLineNumber(), 2);
  EXPECT_EQ(jsc_context_get_exception(js_), nullptr);
}

TEST_F(BareContextTest, OutsideAContextNothingIsMade) {
  EXPECT_EQ(CefV8Context::GetCurrentContext(), nullptr);
  EXPECT_EQ(CefV8Value::CreateNull(), nullptr);
  EXPECT_EQ(CefV8Value::CreateArray(1), nullptr);
}

// The third field is the weekday, counted from Sunday as 0: 1 January 1970 was a Thursday, hence
// 4. The rows cover the epoch, a leap day with milliseconds, a time before the epoch and the day
// after the leap day of 2000.
TEST(CefTime, UtcRecordsAndSecondsBothWays) {
  struct Case {
    CefTime time;
    double seconds;
  } cases[] = {
      {{1970, 1, 4, 1, 0, 0, 0, 0}, 0},
      {{2012, 1, 0, 1, 0, 0, 0, 0}, 1325376000},
      {{2024, 2, 4, 29, 12, 34, 56, 789}, 1709210096.789},
      {{1969, 12, 3, 31, 23, 59, 59, 0}, -1},
      {{2000, 3, 3, 1, 0, 0, 0, 0}, 951868800},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.time.GetDoubleT(), c.seconds) << c.time.year << "-" << c.time.month;
    CefTime back;
    back.SetDoubleT(c.seconds);
    EXPECT_EQ(back.year, c.time.year);
    EXPECT_EQ(back.month, c.time.month);
    EXPECT_EQ(back.day_of_month, c.time.day_of_month);
    EXPECT_EQ(back.day_of_week, c.time.day_of_week) << c.time.year << "-" << c.time.month;
    // The time of day is compared as one number; 12:34:56 is 45296. For -1 the parts must come out
    // as 23:59:59 of the day before, so negative seconds have to round down to the earlier day.
    EXPECT_EQ(back.hour * 3600 + back.minute * 60 + back.second, c.time.hour * 3600 + c.time.minute * 60 + c.time.second);
    EXPECT_EQ(back.millisecond, c.time.millisecond);
  }
  CefTime carried;  // month 13 and day 0 carry over as a calendar does
  carried.year = 2011;
  carried.month = 13;
  carried.day_of_month = 1;
  // Month 13 of 2011 is January 2012, the same moment as the second row of the table.
  EXPECT_DOUBLE_EQ(carried.GetDoubleT(), 1325376000);
}

TEST(PerfStopwatch, DeltaIsWholeMillisecondsFromStartToStop) {
  client::performance_test::PerfStopwatch stopwatch;
  EXPECT_EQ(stopwatch.Delta(), 0);
  stopwatch.Start();
  EXPECT_TRUE(stopwatch.IsRunning());
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  stopwatch.Stop();
  EXPECT_FALSE(stopwatch.IsRunning());
  EXPECT_GE(stopwatch.Delta(), 30);
  // The loose upper limit tolerates a slow machine but still catches a wrong unit: 30 ms counted
  // in microseconds would be at least 30000.
  EXPECT_LT(stopwatch.Delta(), 30000);
}

}  // namespace
