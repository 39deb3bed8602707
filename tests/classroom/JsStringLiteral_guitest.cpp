// Page text relayed by the dispatcher reaches a real WebKitGTK page as the identical string, and
// never as script.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "classroom/JsStringLiteral.h"
#include "platform/cef/CefApp.h"
#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefClient.h"
#include "platform/cef/CefFrame.h"
#include "platform/cef/CefStandaloneWindowBackend.h"
#include "platform/win32/winuser.h"
#include "veko/BuildConfig.h"

namespace {

// Drives a real page to show that relayed text survives the trip: CallFromNativeScript builds a
// script, the page runs it and answers through its title, and the test compares that title with
// its own encoding of the text. The callbacks arrive only while the GTK main loop turns, so
// PumpUntil iterates it without blocking and polls a condition on the fields PageClient fills,
// giving false once the time is up. The order is fixed: initialise, create the parent window and
// browser, wait for the page, send the texts one at a time, then close and shut down.
bool PumpUntil(const std::function<bool()>& done, int seconds = 20) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    g_main_context_iteration(nullptr, FALSE);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// One object is the client and its own three handlers, so each getter returns this. The callbacks
// only store what happened, and the test's waits read it.
class PageClient : public CefClient, public CefLifeSpanHandler, public CefLoadHandler, public CefDisplayHandler {
 public:
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  void OnAfterCreated(CefRefPtr<CefBrowser> b) override { browser = b; }
  void OnBeforeClose(CefRefPtr<CefBrowser>) override { closed = true; }
  void OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int) override { ++loads; }
  void OnTitleChange(CefRefPtr<CefBrowser>, const CefString& t) override { title = t.ToString(); }
  CefRefPtr<CefBrowser> browser;
  bool closed = false;
  int loads = 0;
  std::string title;
  IMPLEMENT_REFCOUNTING(PageClient);
};

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// JavaScript's encodeURIComponent of UTF-8 text.
std::string EncodeUriComponent(const std::string& utf8) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: as a signed char, byte 0xE2 would be negative and c >> 4 would
  // index before the table.
  for (unsigned char c : utf8) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        std::string("-_.!~*'()").find(static_cast<char>(c)) != std::string::npos) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first: 0xE2 gives 14 and 2, so "%E2".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

TEST(JsStringLiteralPage, ThePageReceivesExactlyTheRelayedText) {
  CefSettings settings;
  settings.no_sandbox = true;
  ASSERT_TRUE(CefInitialize(CefMainArgs(), settings, nullptr, nullptr));
  WNDCLASSEXW wc;
  wc.lpfnWndProc = ParentProc;
  wc.lpszClassName = L"JsLiteralTestParent";
  RegisterClassExW(&wc);
  HWND parent = CreateWindowExW(0, L"JsLiteralTestParent", L"page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600,
                                nullptr, nullptr, nullptr, nullptr);
  CefRefPtr<PageClient> client = new PageClient();
  CefWindowInfo info;
  info.SetAsChild(parent, RECT{0, 0, 800, 600});
  const std::string url = std::string("file://") + VEKO_SOURCE_DIR + "/tests/fixtures/web/classroom/callfromnative.html";
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(info, client, url, CefBrowserSettings(), nullptr));
  // A finished load alone is not enough: the title "ready" is the page's own sign that its script
  // has run.
  ASSERT_TRUE(PumpUntil([&] { return client->browser && client->loads >= 1 && client->title == "ready"; }));

  // Quotes, backslashes and line ends could close or break a string literal, and U+2028 and U+2029
  // counted as line ends in older JavaScript. The texts that try to set the title would, if run as
  // script, show up as a title other than the expected one.
  const std::string texts[] = {
      "it's \"quoted\" with a \\ backslash",
      "two\nlines\r\nand\ttab",
      "line\xe2\x80\xa8separator\xe2\x80\xa9paragraph",
      "</script><script>document.title='pwned'</script>",
      "');document.title='pwned';('",
      "\");document.title='pwned';(\"",
      "上课了 emoji \xf0\x9f\x98\x80",
  };
  for (const std::string& text : texts) {
    // Cleared so that the previous answer cannot be taken, or printed, as this one's.
    client->title.clear();
    client->browser->GetMainFrame()->ExecuteJavaScript(CallFromNativeScript(text), "", 0);
    // The answer is compared in encoded form because a page's title has its white space stripped
    // and collapsed, which would lose the line breaks and tabs under test.
    const std::string expected = "got:" + EncodeUriComponent(text);
    EXPECT_TRUE(PumpUntil([&] { return client->title == expected; }, 10)) << text << " gave " << client->title;
  }

  client->browser->GetHost()->CloseBrowser(true);
  // The result is ignored on purpose of the teardown: the window and the library are shut down
  // even if the close is not reported within 5 s.
  PumpUntil([&] { return client->closed; }, 5);
  DestroyWindow(parent);
  CefShutdown();
  CefStandaloneWindowBackend::Instance().Reset();
}

}  // namespace
