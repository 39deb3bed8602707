// The client's page browser as the classroom makes it, on a real display with the extension, in
// a window of ours, with the school's pages served on loopback.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "media/im/UserManager.h"
#include "platform/cef/CefBrowserImpl.h"
#include "platform/win32/gtk/cef/GtkCefWindowBackend.h"
#include "shell/browser/BrowserGlobals.h"
#include "shell/browser/BrowserWindowStdWin.h"
#include "shell/browser/CefBrowserWrapper.h"
#include "shell/browser/ClientAppBrowser.h"
#include "shell/browser/MainContextImpl.h"
#include "shell/browser/MainMessageLoopMultithreadedWin.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/fixtures/LoopbackHttpServer.h"

using vekotest::HttpReply;
using vekotest::LoopbackHttpServer;

// The engine context and loop are made once for the suite; the server, the parent window and the
// browser belong to one test. A test calls Open, then drives the page with Run and reads the
// result back from its title and address.
class PageBrowserTest : public displaytest::DisplayTest {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(displaytest::Backend(), nullptr);
    GtkCefWindowBackend::Install();
    context_ = new client::MainContextImpl(CefCommandLine::CreateCommandLine(), true);
    loop_ = new client::MainMessageLoopMultithreadedWin();
    ASSERT_TRUE(context_->Initialize(CefMainArgs(), CefSettings(), new client::ClientAppBrowser(), nullptr));
  }
  static void TearDownTestSuite() {
    context_->Shutdown();
    delete loop_;
    delete context_;
  }

  void SetUp() override {
    displaytest::DisplayTest::SetUp();
    // Each test has a new server_, so the addresses have to be written again before a browser is
    // opened.
    g_studentUrl = CefString(server_.Url("/student")).ToWString();
    g_teacherUrl = CefString(server_.Url("/teacher")).ToWString();
    g_userManager.SetRole(3);
    ASSERT_TRUE(parent_.Create(WS_POPUP, RECT{0, 0, 800, 600}));
    ::ShowWindow(parent_.hwnd, SW_SHOWNORMAL);  // shown active: the page takes the keyboard
    // Focus reaches the window some time after ShowWindow, so events are pumped until the X server
    // names it as the focused one; keys sent before that could go elsewhere.
    ASSERT_TRUE(displaytest::PumpUntil(
        [&] { return displaytest::FocusedXWindow() == displaytest::XWindowOf(parent_.hwnd); }, 5000));
  }

  void TearDown() override {
    // The local reference holds the browser through the call. It is null when the test never got
    // one, as when Open failed early.
    if (CefRefPtr<CefBrowser> browser = g_browser.get()) browser->GetHost()->CloseBrowser(true);
    // Gives the close time to run while the window around it still exists; the references and
    // windows are taken away after that.
    displaytest::Pump(100);
    g_browser = nullptr;
    // A window the browser host made lives for the process, as in the client: keep it reachable.
    static auto* hostMade = new std::vector<client::BrowserWindow*>;  // never destroyed, like the client's
    if (g_browserWindow && g_browserWindow != window_.get()) hostMade->push_back(g_browserWindow);
    g_browserWindow = nullptr;
    window_.reset();
    DestroyWindow(parent_.hwnd);
    displaytest::DisplayTest::TearDown();
  }

  // Opens the page browser on the student's login page, as the browser host does.
  void Open(const std::string& loginPage) {
    server_.Set("/student/main/toLogin", HttpReply::Ok(loginPage));
    const std::string url = server_.Url("/student/main/toLogin");
    window_ = std::make_unique<client::BrowserWindowStdWin>(nullptr, url);
    // Must come before CreateBrowser: the handler stores its browser in g_browser only if its
    // window is the one named here, and the wait below would otherwise run out.
    g_browserWindow = window_.get();
    window_->CreateBrowser(parent_.hwnd, RECT{0, 0, 800, 600}, CefBrowserWrapper::PageBrowserSettings(), nullptr);
    // A failed ASSERT leaves Open but not the test that called it, so the caller has to check for
    // a fatal failure before using the view.
    ASSERT_TRUE(displaytest::PumpUntil([] { return static_cast<bool>(g_browser); }, 20000));
    ASSERT_TRUE(WaitForUrl(url));
  }

  // Needs a browser in g_browser, and so do the title and address helpers built on it.
  WebKitWebView* View() { return static_cast<CefBrowserImpl*>(g_browser.get().get())->View(); }
  std::string Title() {
    const char* title = webkit_web_view_get_title(View());
    return title ? title : "";
  }
  std::string Url() {
    const char* uri = webkit_web_view_get_uri(View());
    return uri ? uri : "";
  }
  bool WaitForTitle(const std::string& title, int ms = 15000) {
    return displaytest::PumpUntil([&] { return Title() == title; }, ms);
  }
  bool WaitForTitlePrefix(const std::string& prefix, int ms = 15000) {
    // Searching backwards from position 0 can match just at the start, so this is a starts-with
    // test: "ok:5" passes for "ok:".
    return displaytest::PumpUntil([&] { return Title().rfind(prefix, 0) == 0; }, ms);
  }
  bool WaitForUrl(const std::string& url, int ms = 15000) {
    // The address changes before the page is ready, so the load must have ended too.
    return displaytest::PumpUntil([&] { return Url() == url && !webkit_web_view_is_loading(View()); }, ms);
  }
  void Run(const std::string& script) { g_browser->GetMainFrame()->ExecuteJavaScript(script, "", 0); }
  client::ClientHandler& Handler() { return *window_->Handler(); }

  static inline client::MainContextImpl* context_ = nullptr;
  static inline client::MainMessageLoopMultithreadedWin* loop_ = nullptr;
  LoopbackHttpServer server_;
  displaytest::RecordingWindow parent_;
  std::unique_ptr<client::BrowserWindowStdWin> window_;
};

// A page that asks the bridge and shows the answer in its title.
inline std::string QueryPage(const std::string& request, const std::string& extra = "") {
  // The request goes in unescaped between single quotes, so a single quote in it would end the
  // string early. extra stands before the script, so its elements exist when the query is sent.
  // For a failure the title shows the code and not the message.
  return "<!DOCTYPE html><html><head><meta charset='utf-8'><title>page</title></head><body>" + extra +
         "<script>cefQuery({request: '" + request +
         "', onSuccess: function (r) { document.title = 'ok:' + r; },"
         " onFailure: function (c, m) { document.title = 'fail:' + c; }});</script></body></html>";
}
