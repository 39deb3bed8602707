// A browser as the child of a window, over WebKitGTK under the test display.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/cef/CefApp.h"
#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefBrowserImpl.h"
#include "platform/cef/CefClient.h"
#include "platform/cef/CefFrame.h"
#include "platform/cef/CefSchemeHandlerFactory.h"
#include "platform/cef/CefStandaloneWindowBackend.h"
#include "platform/cef/CefTask.h"
#include "platform/win32/winuser.h"
#include "veko/BuildConfig.h"
#include "tests/cef/BrowserTestSupport.h"

namespace {

// Drives real browsers through the CEF-style layer on the GTK main loop and checks what reaches
// the client, the window and the scheme handlers. TestClient is its own handler for every callback
// it offers and turns each into a field. The tests act on the browser, then pump the loop until
// such a field changes, because loading, titles and closing are reported only while the loop runs.
// Two factories feed pages to the "client" scheme, one complete and one that never ends. The
// fixture starts the layer once for all tests and gives each test its own client and parent
// window.
class TestClient : public CefClient, public CefLifeSpanHandler, public CefLoadHandler, public CefDisplayHandler {
 public:
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }

  void OnAfterCreated(CefRefPtr<CefBrowser> b) override { browser = b; }
  void OnBeforeClose(CefRefPtr<CefBrowser>) override { closed = true; }
  void OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int) override { ++loadsEnded; }
  void OnLoadError(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int code, const CefString&, const CefString&) override {
    errorCode = code;
  }
  void OnTitleChange(CefRefPtr<CefBrowser>, const CefString& t) override {
    title = t.ToString();
    titleOnUi = CefCurrentlyOn(TID_UI);
  }

  CefRefPtr<CefBrowser> browser;
  bool closed = false;
  int loadsEnded = 0;
  int errorCode = 0;
  std::string title;
  bool titleOnUi = false;

  IMPLEMENT_REFCOUNTING(TestClient);
};

// Serves a small page; the head is ready only after another thread says so.
class PageHandler : public CefResourceHandler {
 public:
  explicit PageHandler(std::string body) : body_(std::move(body)) {}
  // Returning true accepts the request, and the head is asked for once Continue is called. Calling
  // it from a detached thread checks that the layer takes it from outside the main thread. The
  // lambda holds its own reference, so the callback lives until that thread is done with it.
  bool ProcessRequest(CefRefPtr<CefRequest> request, CefRefPtr<CefCallback> callback) override {
    url_ = request->GetURL().ToString();
    std::thread([callback] { callback->Continue(); }).detach();
    return true;
  }
  void GetResponseHeaders(CefRefPtr<CefResponse> response, std::int64_t& length, CefString&) override {
    response->SetMimeType("text/html");
    response->SetStatus(200);
    // The full size is announced up front, so it must equal what ReadResponse hands out in total.
    length = static_cast<std::int64_t>(body_.size());
  }
  // Hands out the body in pieces of at most toRead bytes and keeps its place in offset_. A body of
  // 10 bytes read 4 at a time gives 4, 4 and 2, and the next call returns false to end the
  // response.
  bool ReadResponse(void* out, int toRead, int& read, CefRefPtr<CefCallback>) override {
    if (offset_ >= body_.size()) return false;
    read = static_cast<int>(std::min<size_t>(static_cast<size_t>(toRead), body_.size() - offset_));
    std::copy_n(body_.data() + offset_, read, static_cast<char*>(out));
    offset_ += static_cast<size_t>(read);
    return true;
  }
  void Cancel() override {}

 private:
  std::string body_;
  std::string url_;
  size_t offset_ = 0;
  IMPLEMENT_REFCOUNTING(PageHandler);
};

class TestFactory : public CefSchemeHandlerFactory {
 public:
  CefRefPtr<CefResourceHandler> Create(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame>, const CefString& scheme,
                                       CefRefPtr<CefRequest> request) override {
    // Counted before the request is looked at, so a declined request counts too.
    ++created;
    sawBrowser = browser.get() != nullptr;
    lastScheme = scheme.ToString();
    // Null declines the request, which the client then sees as a load error.
    if (request->GetURL().ToString().find("/missing") != std::string::npos) return nullptr;
    return new PageHandler("<html><head><title>served by factory</title></head><body>客户端 scheme</body></html>");
  }
  int created = 0;
  bool sawBrowser = false;
  std::string lastScheme;
  IMPLEMENT_REFCOUNTING(TestFactory);
};

// Sends the head and a first part of the page, then waits; cancelled when the page goes.
class StreamingHandler : public CefResourceHandler {
 public:
  bool ProcessRequest(CefRefPtr<CefRequest>, CefRefPtr<CefCallback> callback) override {
    // Continues at once, inside ProcessRequest, where PageHandler does so later from another
    // thread.
    callback->Continue();
    return true;
  }
  void GetResponseHeaders(CefRefPtr<CefResponse> response, std::int64_t& length, CefString&) override {
    response->SetMimeType("text/html");
    // A length of -1 says the size is unknown, so the response stays open until ReadResponse
    // returns false, which this handler never does.
    length = -1;
  }
  bool ReadResponse(void* out, int toRead, int& read, CefRefPtr<CefCallback> callback) override {
    if (sentFirst) {
      // True with zero bytes read means that more will follow and that the callback will tell
      // when. It is kept but never called, so the response stays pending until the page goes away.
      waiting = callback;  // the rest never comes
      read = 0;
      return true;
    }
    // More than the 1 KiB the engine reads before it settles the text encoding.
    const std::string first =
        "<html><head><meta charset='utf-8'><title>first part</title></head><body><!--" + std::string(4096, ' ') + "-->";
    read = std::min<int>(toRead, static_cast<int>(first.size()));
    std::copy_n(first.data(), read, static_cast<char*>(out));
    sentFirst = true;
    return true;
  }
  void Cancel() override { cancelled = true; }

  bool sentFirst = false;
  bool cancelled = false;
  CefRefPtr<CefCallback> waiting;
  IMPLEMENT_REFCOUNTING(StreamingHandler);
};

// Returns the same handler for every request, so the test can look at its flags while the load
// runs. The handler sends its first part only once, so the factory serves a single load.
class StreamingFactory : public CefSchemeHandlerFactory {
 public:
  CefRefPtr<CefResourceHandler> Create(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, const CefString&,
                                       CefRefPtr<CefRequest>) override {
    return handler;
  }
  CefRefPtr<StreamingHandler> handler = new StreamingHandler();
  IMPLEMENT_REFCOUNTING(StreamingFactory);
};

class BrowserTest : public testing::Test {
 protected:
  // Done once for the whole suite, since the layer is started per process and not per browser. The
  // TestApp passed here is what makes the "client" scheme known, which the factory tests rely on.
  static void SetUpTestSuite() {
    CefSettings settings;
    settings.no_sandbox = true;
    ASSERT_TRUE(CefInitialize(CefMainArgs(), settings, new TestApp(), nullptr));
  }
  static void TearDownTestSuite() {
    CefShutdown();
    CefStandaloneWindowBackend::Instance().Reset();
  }

  // Closes the browser first and waits up to 5 s for the client to hear of it, and only then
  // destroys the parent, so that one test's browser does not live on into the next. Both steps are
  // conditional, because some tests close the browser or destroy the parent themselves.
  void TearDown() override {
    if (client_->browser && !client_->closed) {
      client_->browser->GetHost()->CloseBrowser(true);
      PumpUntil([&] { return client_->closed; }, 5);
    }
    if (IsWindow(parent_)) DestroyWindow(parent_);
  }

  // Creates the browser the way the shell does: asynchronously, as the child of a window.
  CefRefPtr<CefBrowser> Create(const std::string& url, RECT rect = {10, 20, 810, 620}) {
    // The rectangle holds edges, not a size: the default {10, 20, 810, 620} is a view of 800 by
    // 600 at (10, 20).
    CefWindowInfo info;
    info.SetAsChild(parent_, rect);
    // The call only starts the creation. The browser arrives in OnAfterCreated, so the loop must
    // be pumped before there is one to return.
    EXPECT_TRUE(CefBrowserHost::CreateBrowser(info, client_, url, CefBrowserSettings(), nullptr));
    EXPECT_TRUE(PumpUntil([&] { return client_->browser.get() != nullptr; }));
    return client_->browser;
  }

  // The title may pass through other values first, so this waits for the exact text and gives up
  // after PumpUntil's default 20 s.
  bool WaitForTitle(const std::string& title) {
    return PumpUntil([&] { return client_->title == title; });
  }

  // Tests that need another client replace this before calling Create, since the browser keeps
  // reporting to the one it was created with.
  CefRefPtr<TestClient> client_ = new TestClient();
  HWND parent_ = MakeParentWindow();
};

TEST_F(BrowserTest, ChildBrowserLoadsALocalPageAtItsRectangle) {
  CefRefPtr<CefBrowser> browser = Create(FixtureUrl("page.html"));
  ASSERT_TRUE(browser);
  ASSERT_TRUE(PumpUntil([&] { return client_->loadsEnded == 1; }));
  EXPECT_TRUE(WaitForTitle("local page"));
  EXPECT_EQ(browser->GetMainFrame()->GetURL().ToString(), FixtureUrl("page.html"));
  EXPECT_TRUE(browser->GetMainFrame()->IsMain());
  EXPECT_GT(browser->GetIdentifier(), 0);
  HWND window = browser->GetHost()->GetWindowHandle();
  ASSERT_TRUE(IsWindow(window));
  EXPECT_EQ(GetParent(window), parent_);

  // The public interface does not give out the GTK widget, so the test goes to the implementation
  // class for it.
  auto* impl = static_cast<CefBrowserImpl*>(browser.get());
  GtkWidget* view = GTK_WIDGET(impl->View());
  GtkWidget* fixed = gtk_widget_get_parent(view);
  EXPECT_EQ(gtk_widget_get_toplevel(view), CefStandaloneWindowBackend::Instance().TopLevelFor(parent_));
  int x = -1, y = -1;
  // The position belongs to the container, not to the widget, so it is read as a child property of
  // the parent.
  gtk_container_child_get(GTK_CONTAINER(fixed), view, "x", &x, "y", &y, nullptr);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);

  // The view follows its window at once, without WasResized.
  SetWindowPos(window, nullptr, 0, 0, 640, 480, SWP_NOZORDER);
  // Read again without pumping the loop in between, so the view must have moved within
  // SetWindowPos itself.
  gtk_container_child_get(GTK_CONTAINER(fixed), view, "x", &x, "y", &y, nullptr);
  int w = 0, h = 0;
  gtk_widget_get_size_request(view, &w, &h);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_TRUE(gtk_widget_get_visible(view));
  ShowWindow(window, SW_HIDE);
  EXPECT_FALSE(gtk_widget_get_visible(view));
  ShowWindow(window, SW_SHOW);
  EXPECT_TRUE(gtk_widget_get_visible(view));
  browser->GetHost()->SetFocus(true);
  EXPECT_TRUE(PumpUntil([&] { return gtk_widget_is_focus(view); }, 5)) << "the view takes the keyboard focus";

  // Takes a picture only when the variable names a file; a normal run skips it.
  if (const char* shot = std::getenv("VEKO_CEF_SCREENSHOT")) {
    // The condition never holds, so this simply runs the loop for one second and lets the page
    // paint.
    PumpUntil([] { return false; }, 1);
    std::string command = std::string("import -window root ") + shot;
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
}

TEST_F(BrowserTest, ExecuteJavaScriptFromAWorkerRunsOnTheMainThread) {
  CefRefPtr<CefBrowser> browser = Create(FixtureUrl("page.html"));
  ASSERT_TRUE(PumpUntil([&] { return client_->loadsEnded == 1; }));
  // The second script builds on the title the first one set, so the final "first then loaded"
  // proves that both ran and in the order they were sent.
  std::thread worker([browser] {
    browser->GetMainFrame()->ExecuteJavaScript("document.title = 'first';", "", 0);
    browser->GetMainFrame()->ExecuteJavaScript(
        "document.title = document.title + ' then ' + document.getElementById('state').textContent;", "", 0);
  });
  // Joining does not run the scripts: they are carried out on the main thread, while WaitForTitle
  // pumps the loop.
  worker.join();
  ASSERT_TRUE(WaitForTitle("first then loaded"));
  // The title change came from a worker's script, yet the client must be told of it on the UI
  // thread.
  EXPECT_TRUE(client_->titleOnUi);
}

TEST_F(BrowserTest, LoadUrlFromAWorkerNavigates) {
  CefRefPtr<CefBrowser> browser = Create(FixtureUrl("page.html"));
  ASSERT_TRUE(PumpUntil([&] { return client_->loadsEnded == 1; }));
  std::thread([browser] { browser->GetMainFrame()->LoadURL(FixtureUrl("query.html")); }).join();
  // The counter runs on from the first page, so the second load brings it to 2.
  ASSERT_TRUE(PumpUntil([&] { return client_->loadsEnded == 2; }));
  EXPECT_TRUE(WaitForTitle("query"));
  EXPECT_EQ(browser->GetMainFrame()->GetURL().ToString(), FixtureUrl("query.html"));
}

TEST_F(BrowserTest, ClientSchemePageComesFromTheRegisteredFactory) {
  CefRefPtr<TestFactory> factory = new TestFactory();
  ASSERT_TRUE(CefRegisterSchemeHandlerFactory("client", "tests", factory));
  CefRefPtr<CefBrowser> browser = Create("client://tests/handler.html");
  // The load ends only after the handler's other thread has called Continue, so this covers that
  // path too.
  ASSERT_TRUE(PumpUntil([&] { return client_->loadsEnded == 1; }));
  EXPECT_TRUE(WaitForTitle("served by factory"));
  EXPECT_EQ(factory->lastScheme, "client");
  EXPECT_TRUE(factory->sawBrowser);

  // A factory that declines leaves the load failing, not hanging.
  browser->GetMainFrame()->LoadURL("client://tests/missing.html");
  ASSERT_TRUE(PumpUntil([&] { return client_->errorCode != 0; }));
  EXPECT_EQ(client_->errorCode, CefLoadHandler::ERR_FILE_NOT_FOUND);
  // Another host of the scheme has no factory.
  client_->errorCode = 0;
  browser->GetMainFrame()->LoadURL("client://elsewhere/page.html");
  ASSERT_TRUE(PumpUntil([&] { return client_->errorCode != 0; }));
  // The calls were for handler.html and missing.html; the request to the other host must not have
  // reached this factory.
  EXPECT_EQ(factory->created, 2);
  // Registrations outlast a test because the layer stays up for the suite, so they are cleared
  // here.
  CefClearSchemeHandlerFactories();
}

// The page gets the body as the handler produces it, and a page that goes cancels its handler.
TEST_F(BrowserTest, SchemeBodyStreamsAndANavigationAwayCancelsTheHandler) {
  CefRefPtr<StreamingFactory> factory = new StreamingFactory();
  ASSERT_TRUE(CefRegisterSchemeHandlerFactory("client", "stream", factory));
  CefRefPtr<CefBrowser> browser = Create("client://stream/page.html");
  ASSERT_TRUE(WaitForTitle("first part")) << "the first part shows before the body ends";
  // Checked before leaving the page, so the cancel seen later can only come from the navigation.
  EXPECT_FALSE(factory->handler->cancelled);
  browser->GetMainFrame()->LoadURL(FixtureUrl("page.html"));
  EXPECT_TRUE(PumpUntil([&] { return factory->handler->cancelled; }));
  CefClearSchemeHandlerFactories();
}

// Lets the page open windows: popups become browsers of their own in the same parent, and
// window.close() in a popup closes it.
class PopupClient : public TestClient {
 public:
  // Returning true refuses the popup and false lets it open. An allowed one gets a small rectangle
  // and a client of its own, so its events do not mix with those of the page that opened it. The
  // address is noted in both cases, which lets the test see a refused popup as well.
  bool OnBeforePopup(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, const CefString& url, const CefString&,
                     cef_window_open_disposition_t, bool, const CefPopupFeatures&, CefWindowInfo& info,
                     CefRefPtr<CefClient>& client, CefBrowserSettings&, bool*) override {
    popupUrl = url.ToString();
    if (!allow) return true;
    info.x = 0;
    info.y = 0;
    info.width = 200;
    info.height = 100;
    client = popups;
    return false;
  }
  bool allow = false;
  std::string popupUrl;
  CefRefPtr<TestClient> popups = new TestClient();
  IMPLEMENT_REFCOUNTING(PopupClient);
};

TEST_F(BrowserTest, PopupsAreOfferedToTheClientAndClosedByTheirPage) {
  // Two pointers to one object: client_ serves the fixture's helpers, while the local one keeps
  // the type that has allow and popups.
  CefRefPtr<PopupClient> client = new PopupClient();
  client_ = client;
  CefRefPtr<CefBrowser> browser = Create(FixtureUrl("page.html"));
  ASSERT_TRUE(PumpUntil([&] { return client_->loadsEnded == 1; }));
  // The scripts below run without a user's click, and WebKit would otherwise block their
  // window.open before the client is asked.
  webkit_settings_set_javascript_can_open_windows_automatically(
      webkit_web_view_get_settings(static_cast<CefBrowserImpl*>(browser.get())->View()), TRUE);
  browser->GetMainFrame()->ExecuteJavaScript("window.open('" + FixtureUrl("query.html") + "');", "", 0);
  ASSERT_TRUE(PumpUntil([&] { return !client->popupUrl.empty(); }));
  EXPECT_EQ(client->popupUrl, FixtureUrl("query.html"));
  // That something does not happen can only be seen by giving it time, here one second of the
  // running loop.
  PumpUntil([] { return false; }, 1);
  EXPECT_FALSE(client->popups->browser) << "refused";

  client->allow = true;
  // The opener keeps the popup in window.w, so that a later script can close it.
  browser->GetMainFrame()->ExecuteJavaScript("window.w = window.open('" + FixtureUrl("query.html") + "');", "", 0);
  ASSERT_TRUE(PumpUntil([&] { return client->popups->browser && client->popups->title == "query"; }));
  EXPECT_TRUE(client->popups->browser->IsPopup());
  browser->GetMainFrame()->ExecuteJavaScript("window.w.close();", "", 0);
  EXPECT_TRUE(PumpUntil([&] { return client->popups->closed; }));
  // Closing the popup must leave the browser that opened it alone.
  EXPECT_FALSE(client_->closed);
}

TEST_F(BrowserTest, ReservedSchemesCannotBeTaken) {
  CefRefPtr<TestFactory> factory = new TestFactory();
  EXPECT_FALSE(CefRegisterSchemeHandlerFactory("http", "", factory));
  // Written in capitals to check that the reserved names are matched without regard to case.
  EXPECT_FALSE(CefRegisterSchemeHandlerFactory("FILE", "", factory));
  EXPECT_FALSE(CefRegisterSchemeHandlerFactory("", "", factory));
}

TEST_F(BrowserTest, CloseBrowserTellsTheClientAndInvalidatesTheFrame) {
  CefRefPtr<CefBrowser> browser = Create(FixtureUrl("page.html"));
  // Taken while the browser is open, to show that a frame still held afterwards turns invalid
  // instead of dangling.
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  browser->GetHost()->CloseBrowser(false);
  ASSERT_TRUE(PumpUntil([&] { return client_->closed; }));
  EXPECT_FALSE(frame->IsValid());
  frame->ExecuteJavaScript("document.title='late';", "", 0);  // ignored, no crash
  // Twenty passes that do not block give a script wrongly queued the chance to run before the
  // title is checked.
  for (int i = 0; i < 20; ++i) g_main_context_iteration(nullptr, FALSE);
  EXPECT_NE(client_->title, "late");
}

TEST_F(BrowserTest, DestroyingTheParentWindowClosesTheBrowser) {
  CefRefPtr<CefBrowser> browser = Create(FixtureUrl("page.html"));
  // The handle is fetched first, as the browser may no longer give it once its parent is gone.
  HWND window = browser->GetHost()->GetWindowHandle();
  DestroyWindow(parent_);
  // The child window must be gone as soon as DestroyWindow returns, while the client may hear of
  // the closing later, from the loop.
  EXPECT_FALSE(IsWindow(window));
  ASSERT_TRUE(PumpUntil([&] { return client_->closed; }));
  EXPECT_FALSE(browser->GetMainFrame()->IsValid());
}

}  // namespace
