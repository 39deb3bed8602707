// The performance-test functions as a page sees them, through the real web-process extension:
// the list, every benchmark run, the value table and the exception texts, read-only globals.
#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefBrowserImpl.h"
#include "platform/cef/CefClient.h"
#include "platform/cef/CefStandaloneWindowBackend.h"
#include "tests/cef/BrowserTestSupport.h"

namespace {

// One object serves as the client and as both handlers. Its callbacks only store what they are
// told, and the fixture polls those fields from PumpUntil, so no test step runs inside a callback.
class PageClient : public CefClient, public CefLifeSpanHandler, public CefDisplayHandler {
 public:
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  void OnAfterCreated(CefRefPtr<CefBrowser> b) override { browser = b; }
  // The browser reference stays held after the close, so a non-null browser does not mean a live
  // one; closed has to be checked as well.
  void OnBeforeClose(CefRefPtr<CefBrowser>) override { closed = true; }
  void OnTitleChange(CefRefPtr<CefBrowser>, const CefString& t) override { title = t.ToString(); }

  CefRefPtr<CefBrowser> browser;
  std::string title;
  bool closed = false;
  IMPLEMENT_REFCOUNTING(PageClient);
};

// Turns a call into one line: its value's kind and value, or the exception it threw.
constexpr char kDescribe[] = R"JS(
window.describe = function (call) {
  try {
    var v = call();
    if (v === undefined) return 'undefined';
    if (v === null) return 'null';
    if (v instanceof Date) return 'date ' + (Math.abs(v.getTime() - Date.now()) < 60000);
    if (Array.isArray(v)) return 'array ' + v.length;
    if (typeof v === 'object') return 'object ' + JSON.stringify(v);
    return typeof v + ' ' + v;
  } catch (e) {
    return 'threw ' + e.name + ': ' + e.message;
  }
};)JS";

// CEF is started once for the suite, while each test gets a fresh client, parent window and
// browser, because gtest builds a new fixture object per test. What one test does to its page's
// globals therefore does not carry into the next.
class PerfFunctionsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(CefInitialize(CefMainArgs(), CefSettings(), new TestApp(), nullptr)); }
  static void TearDownTestSuite() {
    CefShutdown();
    CefStandaloneWindowBackend::Instance().Reset();
  }
  void SetUp() override {
    CefWindowInfo info;
    info.SetAsChild(parent_, RECT{0, 0, 800, 600});
    ASSERT_TRUE(CefBrowserHost::CreateBrowser(info, client_, FixtureUrl("page.html"), CefBrowserSettings(), nullptr));
    // Evaluate dereferences the browser without a check, so both conditions must hold first: the
    // browser has been handed over and the fixture page has set its title.
    ASSERT_TRUE(PumpUntil([&] { return client_->browser && client_->title == "local page"; }));
    Evaluate(kDescribe);
    // Evaluate answers JSON, so a string result carries its own quotes. This also proves that the
    // helper script really ran, since the result of the call above is not looked at.
    ASSERT_EQ(Evaluate("typeof describe"), "\"function\"");
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp failed, so the browser may never have arrived.
    if (client_->browser && !client_->closed) {
      client_->browser->GetHost()->CloseBrowser(true);
      // The close finishes later, through OnBeforeClose. Waiting here, for at most 5 seconds, lets
      // it complete before the parent window is destroyed.
      PumpUntil([&] { return client_->closed; }, 5);
    }
    if (IsWindow(parent_)) DestroyWindow(parent_);
  }

  // Runs script in the page's own world and answers its value as JSON ("undefined" for none).
  std::string Evaluate(const std::string& script, int seconds = 20) {
    struct Result {
      bool done = false;
      std::string json;
    };
    // The result is shared between this call and the callback. If the wait below times out,
    // Evaluate returns while the evaluation is still pending, and a late callback then writes into
    // memory that its own reference keeps alive.
    auto result = std::make_shared<Result>();
    webkit_web_view_evaluate_javascript(
        static_cast<CefBrowserImpl*>(client_->browser.get())->View(), script.c_str(), -1, nullptr, nullptr, nullptr,
        [](GObject* view, GAsyncResult* res, gpointer data) {
          // The user data is a heap-allocated shared_ptr; taking it into a unique_ptr frees it on
          // the success path and on the error path alike.
          std::unique_ptr<std::shared_ptr<Result>> held(static_cast<std::shared_ptr<Result>*>(data));
          Result& r = **held;
          GError* error = nullptr;
          if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), res, &error)) {
            char* json = jsc_value_to_json(value, 0);
            // A value with no JSON form, such as undefined, gives a null string here; g_free
            // accepts that null.
            r.json = json ? json : "undefined";
            g_free(json);
            g_object_unref(value);
          } else {
            r.json = std::string("error: ") + error->message;
            g_error_free(error);
          }
          r.done = true;
        },
        new std::shared_ptr<Result>(result));
    // A timeout is recorded as a failure naming the script, but the test goes on with whatever the
    // result holds, which is an empty string if the callback has not run.
    EXPECT_TRUE(PumpUntil([&] { return result->done; }, seconds)) << script;
    return result->json;
  }

  CefRefPtr<PageClient> client_ = new PageClient();
  HWND parent_ = MakeParentWindow();
};

TEST_F(PerfFunctionsTest, TheListHoldsTheTwentyOneBenchmarksInOrder) {
  EXPECT_EQ(Evaluate("var t = GetPerfTests(); [t.length, t[0], t[t.length - 1]]"),
            R"([21,["V8NullCreate",100000],["V8ContextEval",100000]])");
}

// Each run goes through one binding operation 100000 times, so every operation is exercised.
TEST_F(PerfFunctionsTest, EveryBenchmarkRunsAndAnswersWholeMilliseconds) {
  const auto start = std::chrono::steady_clock::now();
  // Each run is kept as a pair of name and description. Because describe catches exceptions, a
  // failing benchmark leaves a "threw ..." entry and the map still reaches the rest. All runs
  // share this one evaluation, hence the limit of 120 seconds in place of 20.
  Evaluate(R"JS(window.runs = GetPerfTests().map(function (entry) {
      return [entry[0], describe(function () { return RunPerfTest(entry[0]); })];
    }); runs.length)JS", 120);
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The filter keeps the runs that did not answer a whole number: "number 12" is dropped, "number
  // 1.5" or "threw Error: ..." stays. A failure therefore prints the offending names with their
  // results.
  EXPECT_EQ(Evaluate("runs.filter(function (run) { return !/^number \\d+$/.test(run[1]); })"), "[]");
  // substring(7) cuts the leading "number ", so "number 12" prints as "12".
  std::printf("21 benchmarks in %.1f s: %s\n", seconds,
              Evaluate("runs.map(function (run) { return run[0] + ' ' + run[1].substring(7); }).join(', ')").c_str());
}

// The value table separates three outcomes: an index with a value, an index that throws (10, 11,
// -1), and arguments that are not a single integer, which answer undefined just as index 0 does.
// "date true" means a Date within 60 seconds of now.
TEST_F(PerfFunctionsTest, CallsAnswerTheirValueOrThrowTheirText) {
  struct Case {
    const char* call;
    const char* expected;
  } cases[] = {
      {"RunPerfTest('V8NullCreate') >= 0", "boolean true"},
      {"RunPerfTest('NoSuchTest')", "threw Error: Unknown test: NoSuchTest"},
      {"RunPerfTest('v8nullcreate')", "threw Error: Unknown test: v8nullcreate"},
      {"RunPerfTest()", "threw Error: Invalid function parameters"},
      {"RunPerfTest(5)", "threw Error: Invalid function parameters"},
      {"RunPerfTest('V8NullCreate', 'V8BoolCreate')", "threw Error: Invalid function parameters"},
      {"PerfTestReturnValue()", "number 1"},
      {"PerfTestReturnValue(0)", "undefined"},
      {"PerfTestReturnValue(1)", "null"},
      {"PerfTestReturnValue(2)", "boolean true"},
      {"PerfTestReturnValue(3)", "number 1"},
      {"PerfTestReturnValue(4)", "number 1"},
      {"PerfTestReturnValue(5)", "number 1.234"},
      {"PerfTestReturnValue(6)", "date true"},
      {"PerfTestReturnValue(7)", "string Hello, world!"},
      {"PerfTestReturnValue(8)", "object {}"},
      {"PerfTestReturnValue(9)", "array 8"},
      {"PerfTestReturnValue(10)", "threw Error: Not implemented"},
      {"PerfTestReturnValue(11)", "threw Error: Not supported"},
      {"PerfTestReturnValue(-1)", "threw Error: Not supported"},
      {"PerfTestReturnValue('5')", "undefined"},
      {"PerfTestReturnValue(5.5)", "undefined"},
      {"PerfTestReturnValue(5, 5)", "undefined"},
  };
  // The description comes back as a JSON string, so the expected text is wrapped in quotes:
  // PerfTestReturnValue(5) must give "number 1.234" with the quotes included. The expected texts
  // hold no character that JSON would escape.
  for (const Case& c : cases)
    EXPECT_EQ(Evaluate(std::string("describe(function () { return ") + c.call + "; })"),
              std::string("\"") + c.expected + "\"")
        << c.call;
}

// Assignments to read-only globals are ignored silently in non-strict script, so the script
// reaches its last expression. Had one taken effect, typeof would answer "number" for 1 or 2 and
// "object" for null.
TEST_F(PerfFunctionsTest, ThePageCannotReplaceTheFunctions) {
  EXPECT_EQ(Evaluate("window.GetPerfTests = 1; RunPerfTest = 2; window.PerfTestReturnValue = null;"
                     "[typeof GetPerfTests, typeof RunPerfTest, typeof PerfTestReturnValue]"),
            R"(["function","function","function"])");
}

// An empty iframe has its window as soon as it is appended, so no wait is needed. The false in the
// middle shows that the frame has function objects of its own rather than the outer page's, and
// the 1.234 that they work there.
TEST_F(PerfFunctionsTest, AnInnerFrameGetsItsOwnFunctions) {
  EXPECT_EQ(Evaluate("var frame = document.createElement('iframe'); document.body.appendChild(frame);"
                     "var inner = frame.contentWindow;"
                     "[typeof inner.GetPerfTests, inner.GetPerfTests === GetPerfTests, inner.PerfTestReturnValue(5)]"),
            R"(["function",false,1.234])");
}

}  // namespace
