// The query router through the real extension: page script's cefQuery reaches the browser side's
// handlers with the frame WebKit names, and the answers reach only the calling context.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefBrowserImpl.h"
#include "platform/cef/CefClient.h"
#include "platform/cef/CefMessageRouter.h"
#include "platform/cef/CefStandaloneWindowBackend.h"
#include "tests/cef/BrowserTestSupport.h"

namespace {

// What a handler was told about one query, copied out at the time of the call, so a test can still
// check the frame's address after the page has navigated.
struct SeenQuery {
  std::string request;
  std::string frameUrl;
  bool frameIsMain = false;
  std::int64_t frameId = 0;
  bool persistent = false;
  // Kept so that a test can answer later, even after the query has ended.
  CefRefPtr<CefMessageRouterBrowserSide::Callback> callback;
};

// Answers "echo:<text>" at once, holds "hold…" for the test, declines everything else.
class RecordingHandler : public CefMessageRouterBrowserSide::Handler {
 public:
  bool OnQuery(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, std::int64_t, const CefString& request,
               bool persistent, CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) override {
    const std::string text = request.ToString();
    queries.push_back({text, frame->GetURL().ToString(), frame->IsMain(), frame->GetIdentifier(), persistent, callback});
    // rfind with position 0 matches only at the start, so it is a prefix test. "echo:" has five
    // characters, hence substr(5).
    if (text.rfind("echo:", 0) == 0) {
      callback->Success(text.substr(5));
      return true;
    }
    // True without an answer leaves the query open until the test answers it or something cancels
    // it. "inner", the request of the embedded frame, is held in the same way. False passes the
    // query on, and with no other handler it fails.
    return text.rfind("hold", 0) == 0 || text == "inner";
  }
  void OnQueryCanceled(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, std::int64_t) override { ++cancelled; }

  std::vector<SeenQuery> queries;
  int cancelled = 0;
};

// Passes on to the router each browser event it depends on: messages, navigation, close and the
// end of the web process. Without the last three, open queries would not be cancelled when their
// page goes away.
class RouterClient : public CefClient, public CefLifeSpanHandler, public CefDisplayHandler, public CefRequestHandler {
 public:
  // The router is given a plain pointer to the handler, so the handler has to outlive it. The
  // members are declared in that order: the handler is built first and destroyed last.
  RouterClient() : router(CefMessageRouterBrowserSide::Create(CefMessageRouterConfig())) { router->AddHandler(&handler, false); }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefRequestHandler> GetRequestHandler() override { return this; }
  void OnAfterCreated(CefRefPtr<CefBrowser> b) override { browser = b; }
  void OnBeforeClose(CefRefPtr<CefBrowser> b) override {
    // The router hears of the close before the flag is set, so whoever waits for closed finds the
    // queries already cancelled.
    router->OnBeforeClose(b);
    closed = true;
  }
  // The title is how the test pages report back: their script writes results there and the tests
  // wait for the text.
  void OnTitleChange(CefRefPtr<CefBrowser>, const CefString& t) override { title = t.ToString(); }
  bool OnBeforeBrowse(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest>, bool) override {
    router->OnBeforeBrowse(b, frame);
    // False lets the navigation go ahead; the router only needed to see it.
    return false;
  }
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> b, cef_termination_status_t) override {
    router->OnRenderProcessTerminated(b);
    terminated = true;
  }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> b, CefProcessId source, CefRefPtr<CefProcessMessage> m) override {
    return router->OnProcessMessageReceived(b, source, m);
  }

  RecordingHandler handler;
  CefRefPtr<CefMessageRouterBrowserSide> router;
  CefRefPtr<CefBrowser> browser;
  std::string title;
  bool closed = false;
  bool terminated = false;
  IMPLEMENT_REFCOUNTING(RouterClient);
};

// The engine starts once for the whole suite, while client, handler and parent window are new for
// each test, so no title or query carries over.
class RouterTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(CefInitialize(CefMainArgs(), CefSettings(), new TestApp(), nullptr)); }
  static void TearDownTestSuite() {
    CefShutdown();
    CefStandaloneWindowBackend::Instance().Reset();
  }
  void TearDown() override {
    // The browser is missing if a test failed before it was created, and a test may have closed it
    // already. The wait has a limit so that a close that never comes cannot hang the suite.
    if (client_->browser && !client_->closed) {
      client_->browser->GetHost()->CloseBrowser(true);
      PumpUntil([&] { return client_->closed; }, 5);
    }
    // The handle may no longer be valid by now, so it is checked before it is destroyed.
    if (IsWindow(parent_)) DestroyWindow(parent_);
  }

  CefRefPtr<CefBrowser> Open(const std::string& page) {
    CefWindowInfo info;
    info.SetAsChild(parent_, RECT{0, 0, 800, 600});
    EXPECT_TRUE(CefBrowserHost::CreateBrowser(info, client_, FixtureUrl(page.c_str()), CefBrowserSettings(), nullptr));
    // Creation only begins in the call above. The title "query" shows that the page's script has
    // run, so the q function can be used from here on.
    EXPECT_TRUE(PumpUntil([&] { return client_->browser && client_->title == "query"; }));
    return client_->browser;
  }
  void Run(const std::string& script) { client_->browser->GetMainFrame()->ExecuteJavaScript(script, "", 0); }
  bool WaitForTitle(const std::string& title) { return PumpUntil([&] { return client_->title == title; }); }
  // A moment for anything that would still arrive.
  void Settle() { PumpUntil([] { return false; }, 1); }

  CefRefPtr<RouterClient> client_ = new RouterClient();
  HWND parent_ = MakeParentWindow();
};

// The Chinese text has to pass from page to handler and back unchanged, which covers the encoding
// both ways.
TEST_F(RouterTest, AQueryCarriesWebKitsFrameAndItsAnswerComesBack) {
  Open("query.html");
  Run("q('echo:你好')");
  ASSERT_TRUE(WaitForTitle("ok:你好"));
  ASSERT_EQ(client_->handler.queries.size(), 1u);
  EXPECT_EQ(client_->handler.queries[0].frameUrl, FixtureUrl("query.html"));
  EXPECT_TRUE(client_->handler.queries[0].frameIsMain);
  // An answered query that is not persistent is forgotten at once. -1 counts the queries of all
  // browsers.
  EXPECT_EQ(client_->router->GetPendingCount(-1), 0);
}

TEST_F(RouterTest, AQueryNoHandlerTakesFails) {
  Open("query.html");
  Run("q('nobody')");
  EXPECT_TRUE(WaitForTitle("fail:-1:Unhandled query"));
}

TEST_F(RouterTest, APersistentQueryHearsManyAnswersUntilItFails) {
  Open("query.html");
  Run("q('hold', true)");
  ASSERT_TRUE(PumpUntil([&] { return client_->handler.queries.size() == 1; }));
  auto callback = client_->handler.queries[0].callback;
  EXPECT_TRUE(client_->handler.queries[0].persistent);
  // From another thread, as a worker of the client would answer.
  std::thread([callback] {
    // The page must hear the answers in the order they were sent, although they come from another
    // thread. Failure ends even a persistent query, so the fourth call has no query left to
    // answer.
    callback->Success("1");
    callback->Success("2");
    callback->Failure(5, "done");
    callback->Success("late");
  }).join();
  ASSERT_TRUE(WaitForTitle("ok:1|ok:2|fail:5:done"));
  // The title already matched above, so only waiting a little longer can show that "late" does not
  // turn up after it.
  Settle();
  EXPECT_EQ(client_->title, "ok:1|ok:2|fail:5:done") << "an answer after the end is dropped";
}

// Three queries are held one after another, and each is ended in a different way. The cancelled
// count goes up by exactly one each time, and a late answer through the old callback must do no
// harm.
TEST_F(RouterTest, CancelNavigationAndWebProcessEndEachCancelAnOpenQuery) {
  Open("query.html");
  Run("var id = q('hold-a'); cefQueryCancel(id);");
  ASSERT_TRUE(PumpUntil([&] { return client_->handler.cancelled == 1; }));
  client_->handler.queries[0].callback->Success("late");

  Run("q('hold-b')");
  ASSERT_TRUE(PumpUntil([&] { return client_->handler.queries.size() == 2; }));
  // The added "?second" makes the address differ, so a new load of the same page takes place and
  // the old page's query is cancelled. The new page defines q again for the third query.
  client_->browser->GetMainFrame()->LoadURL(FixtureUrl("query.html?second"));
  ASSERT_TRUE(PumpUntil([&] { return client_->handler.cancelled == 2; }));
  client_->handler.queries[1].callback->Success("late");

  Run("q('hold-c')");
  ASSERT_TRUE(PumpUntil([&] { return client_->handler.queries.size() == 3; }));
  // Ends the real web process, so no page script is left that could cancel the query itself. The
  // browser side has to notice and do it.
  webkit_web_view_terminate_web_process(static_cast<CefBrowserImpl*>(client_->browser.get())->View());
  ASSERT_TRUE(PumpUntil([&] { return client_->terminated && client_->handler.cancelled == 3; }));
  client_->handler.queries[2].callback->Success("late");
  Settle();
  EXPECT_EQ(client_->router->GetPendingCount(-1), 0);
}

TEST_F(RouterTest, PageScriptGetsOnlyTheQueryFunctionsAndBadCallsAreRefused) {
  Open("query.html");
  // The function that carries the messages must not be visible to the page, only the two query
  // functions built on it.
  Run("show(typeof window.vekoSendMessage + ',' + typeof cefQuery + ',' + typeof cefQueryCancel)");
  ASSERT_TRUE(WaitForTitle("undefined,function,function"));
  Run("log = []; tryCall(function () { cefQuery({}); }); tryCall(function () { cefQuery('x'); });");
  ASSERT_TRUE(WaitForTitle("TypeError|TypeError"));
  // Joining n empty slots gives n - 1 characters: 1024 * 1024 + 2 slots make 1048577, one more
  // than 1 MiB. The refusal comes before any handler is asked, which the empty list below
  // confirms.
  Run("log = []; q(new Array(1024 * 1024 + 2).join('x'))");
  EXPECT_TRUE(WaitForTitle("fail:-2:Request too large"));
  EXPECT_TRUE(client_->handler.queries.empty());
}

TEST_F(RouterTest, AnInnerFramesQueryNamesThatFrameAndIdsDifferAcrossFrames) {
  CefWindowInfo info;
  info.SetAsChild(parent_, RECT{0, 0, 800, 600});
  CefBrowserHost::CreateBrowser(info, client_, FixtureUrl("frame.html"), CefBrowserSettings(), nullptr);
  // Both frames ask on loading, and the checks below rely on the inner frame's query arriving
  // first.
  ASSERT_TRUE(PumpUntil([&] { return client_->handler.queries.size() == 2; }));
  // A reference into the vector, which another query could move in memory. It is last used before
  // the event loop is pumped again, so it stays valid.
  const SeenQuery& inner = client_->handler.queries[0];
  EXPECT_EQ(inner.request, "inner");
  EXPECT_EQ(inner.frameUrl, FixtureUrl("query.html?inner"));
  EXPECT_FALSE(inner.frameIsMain);
  EXPECT_TRUE(client_->handler.queries[1].frameIsMain);
  EXPECT_NE(inner.frameId, client_->handler.queries[1].frameId);
  // Each frame's query got its own id: "inner:N,main:M" with N != M.
  ASSERT_TRUE(PumpUntil([&] { return client_->title.rfind("inner:", 0) == 0; }));
  const std::string title = client_->title;
  // For "inner:1,main:2" the comma is at 7, so substr(6, 1) gives "1". "main:" starts at 8, and
  // five further on is "2".
  const std::string innerId = title.substr(6, title.find(',') - 6), mainId = title.substr(title.find("main:") + 5);
  EXPECT_NE(innerId, mainId);
  // The inner page's query goes when the inner frame navigates; the main page's stays.
  client_->browser->GetMainFrame()->ExecuteJavaScript("frames[0].location.href = 'page.html';", "", 0);
  EXPECT_TRUE(PumpUntil([&] { return client_->handler.cancelled == 1; }));
  Settle();
  // Checked again after the pause: had the router cancelled by browser and not by frame, the main
  // page's query would have gone too and the count would be 2.
  EXPECT_EQ(client_->handler.cancelled, 1);
  EXPECT_EQ(client_->router->GetPendingCount(-1), 1);
}

}  // namespace
