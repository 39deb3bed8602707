// A browser view inside a window of the display backend: the view sits in the parent window's own
// client area at the browser window's rectangle and follows it; the page shows on screen.
#include "tests/display/DisplayTestSupport.h"

#include <cairo.h>

#include "platform/cef/CefApp.h"
#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefBrowserImpl.h"
#include "platform/cef/CefClient.h"
#include "platform/win32/CairoDC.h"
#include "platform/win32/gtk/cef/GtkCefWindowBackend.h"
#include "veko/BuildConfig.h"

using namespace displaytest;

namespace {

// The client returns itself as both handlers, so one object receives the life span and load
// callbacks. They only record what happened; the test polls the three fields from its PumpUntil
// conditions.
class TestClient : public CefClient, public CefLifeSpanHandler, public CefLoadHandler {
 public:
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  void OnAfterCreated(CefRefPtr<CefBrowser> b) override { browser = b; }
  void OnBeforeClose(CefRefPtr<CefBrowser>) override { closed = true; }
  void OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int) override { ++loadsEnded; }

  CefRefPtr<CefBrowser> browser;
  bool closed = false;
  int loadsEnded = 0;
  IMPLEMENT_REFCOUNTING(TestClient);
};

class BrowserInWindowTest : public DisplayTest {
 protected:
  // CEF is started once for the suite, after the window backend is installed and before a browser
  // exists.
  static void SetUpTestSuite() {
    ASSERT_NE(Backend(), nullptr);
    GtkCefWindowBackend::Install();
    CefSettings settings;
    settings.no_sandbox = true;
    ASSERT_TRUE(CefInitialize(CefMainArgs(), settings, nullptr, nullptr));
  }
  static void TearDownTestSuite() { CefShutdown(); }
};

}  // namespace

TEST_F(BrowserInWindowTest, ViewLivesInTheParentsClientAreaAndShowsThePage) {
  RecordingWindow parent;
  parent.handler = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg != WM_PAINT) return DefWindowProcW(hwnd, msg, wp, lp);
    PAINTSTRUCT ps;
    if (cairo_t* cr = CairoOfDC(BeginPaint(hwnd, &ps))) {
      cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
      cairo_paint(cr);
    }
    EndPaint(hwnd, &ps);
    return 0;
  };
  ASSERT_TRUE(parent.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 900, 700}));
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(parent.hwnd); }));

  CefRefPtr<TestClient> client = new TestClient();
  CefWindowInfo info;
  // In client coordinates of the parent, 600 by 400. The parent's corner is at screen (100,100),
  // so the view covers screen (110,120) to (710,520).
  info.SetAsChild(parent.hwnd, RECT{10, 20, 610, 420});
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(info, client, std::string("file://") + VEKO_SOURCE_DIR +
                                                              "/tests/fixtures/web/cef/page.html",
                                            CefBrowserSettings(), nullptr));
  // Both conditions matter: the lines below dereference browser, and the pixel checks need a
  // loaded page.
  ASSERT_TRUE(PumpUntil([&] { return client->browser && client->loadsEnded > 0; }, 20000));
  GtkWidget* view = GTK_WIDGET(static_cast<CefBrowserImpl*>(client->browser.get())->View());
  // The view hangs directly in the parent's client widget, with no widget for the browser window
  // in between.
  EXPECT_EQ(Backend()->ClientWidget(parent.hwnd), gtk_widget_get_parent(view));
  HWND window = client->browser->GetHost()->GetWindowHandle();
  EXPECT_EQ(nullptr, Backend()->ClientWidget(window)) << "the view is the browser window's content";

  // The page's green shows inside the rectangle, the parent's grey outside it.
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(100 + 300, 100 + 300) == 0x22AA66; }, 10000));
  // Client (700,300) lies right of the view's edge at 610. The grey is 0.9 * 255, rounded to 230
  // or 0xE6.
  EXPECT_EQ(0xE6E6E6u, ScreenPixel(100 + 700, 100 + 300));
  // The view now covers client x 200 to 600 and y 20 to 320. Client (150,300) was page and must
  // turn grey, which proves the move; (500,200) is inside both rectangles and must still show the
  // page.
  SetWindowPos(window, nullptr, 200, 20, 400, 300, SWP_NOZORDER);
  client->browser->GetHost()->WasResized();
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(100 + 150, 100 + 300) == 0xE6E6E6; }, 5000));
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(100 + 500, 100 + 200) == 0x22AA66; }, 5000));
  SaveScreen(std::string(DISPLAY_TEST_OUTPUT_DIR) + "browser_in_window.png");

  // Closing finishes later, in OnBeforeClose. The wait lets it happen before the suite calls
  // CefShutdown.
  client->browser->GetHost()->CloseBrowser(true);
  EXPECT_TRUE(PumpUntil([&] { return client->closed; }, 5000));
}
