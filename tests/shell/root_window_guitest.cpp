// Root windows on a real display: the frame with its URL bar showing a test page, popups in
// root windows of their own, the window test's maximize, the client scheme page, and the quit
// rule of the manager.
#include <webkit2/webkit2.h>

#include <cstdio>

#include "platform/cef/CefApp.h"
#include "platform/cef/CefBrowserImpl.h"
#include "platform/win32/WindowPlacement.h"
#include "platform/win32/gtk/cef/GtkCefWindowBackend.h"
#include "shell/browser/BinaryResources.h"
#include "shell/browser/ClientAppBrowser.h"
#include "shell/browser/MainContextImpl.h"
#include "shell/browser/MainMessageLoopMultithreadedWin.h"
#include "shell/browser/RootWindowManager.h"
#include "shell/browser/RootWindowWin.h"
#include "shell/browser/TestRunner.h"
#include "shell/browser/WindowTest.h"
#include "tests/display/DisplayTestSupport.h"

namespace {

// The main context and the message loop are static and shared by the whole suite, so windows left
// over from one test would be counted in the next. TearDown therefore empties the window manager
// each time.
class RootWindowTest : public displaytest::DisplayTest {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(displaytest::Backend(), nullptr);
    // The window backend is put in place before the context is initialized and before any window
    // is opened.
    GtkCefWindowBackend::Install();
    context_ = new client::MainContextImpl(CefCommandLine::CreateCommandLine(), true);
    loop_ = new client::MainMessageLoopMultithreadedWin();
    ASSERT_TRUE(context_->Initialize(CefMainArgs(), CefSettings(), new client::ClientAppBrowser(), nullptr));
    client::test_runner::RegisterTestSchemes();
  }
  static void TearDownTestSuite() {
    context_->Shutdown();
    delete loop_;
    delete context_;
  }

  void TearDown() override {
    Manager()->CloseEveryWindow(true);
    // Closing is asynchronous, so the count is polled for up to 10 seconds before the base class
    // tears down. The tests compare exact window counts and rely on starting from zero.
    displaytest::PumpUntil([] { return Manager()->WindowCount() == 0; }, 10000);
    displaytest::DisplayTest::TearDown();
  }

  static client::RootWindowManager* Manager() { return context_->WindowManager(); }

  static WebKitWebView* View(CefRefPtr<client::RootWindow> window) {
    CefRefPtr<CefBrowser> browser = window->GetBrowser();
    // A root window may not have its browser yet; null lets pollers such as Title simply try
    // again.
    return browser ? static_cast<CefBrowserImpl*>(browser.get())->View() : nullptr;
  }
  static std::string Title(CefRefPtr<client::RootWindow> window) {
    WebKitWebView* view = View(window);
    const char* title = view ? webkit_web_view_get_title(view) : nullptr;
    // A missing browser and a page without a title both read as an empty text, so callers need no
    // null check.
    return title ? title : "";
  }
  static bool WaitForTitle(CefRefPtr<client::RootWindow> window, const std::string& title, int ms = 20000) {
    // The browser and its view are looked up again on every poll, so waiting may begin before the
    // browser exists. The title has to match exactly.
    return displaytest::PumpUntil([&] { return Title(window) == title; }, ms);
  }
  static std::string WindowText(HWND hwnd) {
    // Text longer than 511 characters is cut, leaving room for the terminator.
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return CefString(std::wstring(text)).ToString();
  }

  static inline client::MainContextImpl* context_ = nullptr;
  static inline client::MainMessageLoopMultithreadedWin* loop_ = nullptr;
};

TEST_F(RootWindowTest, AFrameWithControlsShowsATestPageAndItsPopupGetsARootWindow) {
  CefRefPtr<client::RootWindow> window =
      Manager()->OpenRootWindow(true, false, CefRect(100, 100, 800, 600), "http://tests/binding.html");
  ASSERT_NE(window->GetWindowHandle(), nullptr);
  ASSERT_TRUE(WaitForTitle(window, "Binding Test"));
  auto* win = static_cast<client::RootWindowWin*>(window.get());
  RECT client{}, edit{};
  GetClientRect(window->GetWindowHandle(), &client);
  EXPECT_EQ(client.right, 800);
  // The requested 800 by 600 is the page's area; the URL bar's height is added to the frame
  // instead of being taken from the page.
  EXPECT_EQ(client.bottom, 600 + client::RootWindowWin::kUrlBarHeight);
  GetWindowRect(win->EditControl(), &edit);
  EXPECT_EQ(edit.bottom - edit.top, client::RootWindowWin::kUrlBarHeight);
  // The address and the title reach the window after the page has loaded, so both texts are
  // polled, not read once.
  EXPECT_TRUE(displaytest::PumpUntil([&] { return WindowText(win->EditControl()) == "http://tests/binding.html"; }));
  EXPECT_TRUE(displaytest::PumpUntil([&] { return WindowText(window->GetWindowHandle()) == "Binding Test"; }));
  // The first page has no history behind it, so Back has to be disabled while Reload is available.
  EXPECT_FALSE(IsWindowEnabled(win->ButtonControl(client::RootWindowWin::kBackId)));
  EXPECT_TRUE(IsWindowEnabled(win->ButtonControl(client::RootWindowWin::kReloadId)));
  EXPECT_EQ(Manager()->FindWindowForBrowser(window->GetBrowser()->GetIdentifier()), window);
  EXPECT_EQ(Manager()->FindWindowForBrowser(-5), nullptr);
  displaytest::Settle(500);
  displaytest::SaveScreen(SHELL_TEST_OUTPUT_DIR "root_window.png");

  // A page followed and Back: the buttons follow the history. (A test page shown again after
  // Back is a new load of that page, so Forward has nothing left.)
  window->GetBrowser()->GetMainFrame()->LoadURL("http://tests/request");
  // Back has to be enabled before the command is sent, which shows that the new page has entered
  // the history.
  ASSERT_TRUE(displaytest::PumpUntil(
      [&] { return IsWindowEnabled(win->ButtonControl(client::RootWindowWin::kBackId)) != FALSE; }, 20000));
  // A button click reaches the frame as WM_COMMAND with the control's id in the low word, so this
  // drives the same path without moving the pointer.
  SendMessageW(window->GetWindowHandle(), WM_COMMAND, client::RootWindowWin::kBackId, 0);
  ASSERT_TRUE(WaitForTitle(window, "Binding Test"));
  EXPECT_TRUE(displaytest::PumpUntil([&] { return WindowText(win->EditControl()) == "http://tests/binding.html"; }));

  // window.open from the page: a root window of its own.
  window->GetBrowser()->GetMainFrame()->ExecuteJavaScript("window.open('http://tests/request', '', 'width=400,height=300');",
                                                          "", 0);
  ASSERT_TRUE(displaytest::PumpUntil([] { return Manager()->WindowCount() == 2; }, 20000));
  CefRefPtr<client::RootWindow> popup;
  ASSERT_TRUE(displaytest::PumpUntil(
      [&] {
        // The popup's browser id is not known here, so the ids from 0 to 63 are tried. Only a
        // window other than the opener counts, and only once its frame exists and is visible;
        // until then the poll repeats.
        for (int id = 0; id < 64 && !popup; ++id) {
          CefRefPtr<client::RootWindow> found = Manager()->FindWindowForBrowser(id);
          if (found && found != window && found->GetWindowHandle() && IsWindowVisible(found->GetWindowHandle()))
            popup = found;
        }
        return static_cast<bool>(popup);
      },
      20000));
  EXPECT_NE(popup->GetWindowHandle(), window->GetWindowHandle());
  displaytest::Settle(800);
  // The popup's page moved from the hidden parent into its frame.
  EXPECT_TRUE(displaytest::PumpUntil([&] { return View(popup) && gtk_widget_get_mapped(GTK_WIDGET(View(popup))); }));
  // The page's own window must now be a child of the popup's frame, not merely be shown.
  EXPECT_EQ(GetParent(popup->GetBrowser()->GetHost()->GetWindowHandle()), popup->GetWindowHandle());
  displaytest::SaveScreen(SHELL_TEST_OUTPUT_DIR "root_window_popup.png");
}

TEST_F(RootWindowTest, TheWindowTestMaximizesAndRestoresAndTheLastWindowQuits) {
  CefRefPtr<client::RootWindow> window =
      Manager()->OpenRootWindow(false, false, CefRect(50, 50, 500, 400), "client://tests/handler.html");
  ASSERT_TRUE(WaitForTitle(window, "Client Scheme Handler"));
  HWND frame = window->GetWindowHandle();
  client::window_test::Maximize(window->GetBrowser());
  ASSERT_TRUE(displaytest::PumpUntil([&] { return IsZoomed(frame) != FALSE; }));
  // Maximize works as a toggle: called on a zoomed window, it restores it. Each state is awaited
  // before the next request, since the change does not have to be visible when the call returns.
  client::window_test::Maximize(window->GetBrowser());
  ASSERT_TRUE(displaytest::PumpUntil([&] { return IsZoomed(frame) == FALSE; }));
  client::window_test::Minimize(window->GetBrowser());
  ASSERT_TRUE(displaytest::PumpUntil([&] { return IsIconic(frame) != FALSE; }));
  // A minimized window's position request restores it to the new rectangle.
  client::window_test::SetPos(window->GetBrowser(), 10, 20, 300, 200);
  ASSERT_TRUE(displaytest::PumpUntil([&] { return IsIconic(frame) == FALSE; }));
  WINDOWPLACEMENT placement;
  GetWindowPlacement(frame, &placement);
  // The normal position is the rectangle of the restored state, so it shows that the width of 300
  // was applied to the window itself.
  EXPECT_EQ(placement.rcNormalPosition.right - placement.rcNormalPosition.left, 300);

  // The user closes the frame: the browser goes first, then the frame; the last root window gone
  // ends the running main loop.
  PostMessageW(frame, WM_CLOSE, 0, 0);
  loop_->Run();
  EXPECT_EQ(Manager()->WindowCount(), 0u);
  EXPECT_FALSE(IsWindow(frame));
}

class PdfDone : public CefPdfPrintCallback {
 public:
  void OnPdfPrintFinished(const CefString& path, bool ok) override {
    // The parameters hide the members of the same name, so this-> is needed. done is set last,
    // because the test reads ok as soon as it sees done.
    this->path = path.ToString();
    this->ok = ok;
    done = true;
  }
  bool done = false, ok = false;
  std::string path;
  IMPLEMENT_REFCOUNTING(PdfDone);
};

TEST_F(RootWindowTest, TheSchemePageTakesItsFormPostAndPrintsToPdf) {
  CefRefPtr<client::RootWindow> window =
      Manager()->OpenRootWindow(true, false, CefRect(60, 60, 640, 480), "client://tests/handler.html");
  ASSERT_TRUE(WaitForTitle(window, "Client Scheme Handler"));
  CefRefPtr<CefFrame> frame = window->GetBrowser()->GetMainFrame();
  // ExecuteJavaScript hands no value back, so the script reports its finding through the document
  // title, which the test can wait for.
  frame->ExecuteJavaScript("document.title = document.body.innerText.indexOf('Method: GET') >= 0 ? 'get' : 'no';", "", 0);
  // This wait also matters for the next step: the title is now "get", so when "Client Scheme
  // Handler" appears again it can only come from the page that answers the form post.
  ASSERT_TRUE(WaitForTitle(window, "get"));
  frame->ExecuteJavaScript(
      "document.forms[0].field1.value = 'a'; document.forms[0].field2.value = 'b&c'; document.forms[0].submit();", "", 0);
  ASSERT_TRUE(WaitForTitle(window, "Client Scheme Handler"));
  // The main frame is fetched again after the navigation instead of reusing the earlier reference.
  frame = window->GetBrowser()->GetMainFrame();
  // The ampersand in the value b&c must arrive encoded as %26, or it would read as a separator
  // between fields. If the body differs, the title carries its first 300 characters, which the
  // failure message then prints.
  frame->ExecuteJavaScript(
      "var t = document.body.innerText; document.title = (t.indexOf('Method: POST') >= 0 && "
      "t.indexOf('Bytes: field1=a&field2=b%26c') >= 0) ? 'posted' : 'missing:' + t.substr(0, 300);",
      "", 0);
  EXPECT_TRUE(WaitForTitle(window, "posted")) << Title(window);

  const std::string pdf = std::string(SHELL_TEST_OUTPUT_DIR) + "handler.pdf";
  // A file left by an earlier run would satisfy the checks below, so it is removed before
  // printing.
  std::remove(pdf.c_str());
  CefRefPtr<PdfDone> done = new PdfDone();
  CefPdfPrintSettings settings;
  settings.header_footer_enabled = 1;
  window->GetBrowser()->GetHost()->PrintToPDF(pdf, settings, done.get());
  ASSERT_TRUE(displaytest::PumpUntil([&] { return done->done; }, 20000));
  EXPECT_TRUE(done->ok);
  FILE* file = std::fopen(pdf.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  // Four bytes are read into five zeroed ones, so the text stays terminated for the comparison.
  char head[5] = {};
  EXPECT_EQ(std::fread(head, 1, 4, file), 4u);
  std::fclose(file);
  EXPECT_STREQ(head, "%PDF");
}

TEST_F(RootWindowTest, AnOffscreenRootWindowDrawsThePageAndTakesClicks) {
  static const char kPage[] =
      "<html><head><title>osr</title><style>body{margin:0;background:#fff}"
      "#block{width:200px;height:100px;background:rgb(0,200,0)}</style></head><body>"
      "<div id='block' onclick=\"this.style.background='rgb(0,0,220)';document.title='clicked'\"></div></body></html>";
  // The table and the page text are static, so the pointers given to the resource list stay valid
  // after this test returns. The size leaves out the string's terminator.
  static const EmbeddedFile kFiles[] = {
      {"osr_test.html", reinterpret_cast<const unsigned char*>(kPage), sizeof(kPage) - 1}};
  // The page has to be registered before the window opens, because opening it requests
  // osr_test.html at once.
  client::AddBinaryResourceFiles(kFiles, 1);
  CefRefPtr<client::RootWindow> window =
      Manager()->OpenRootWindow(true, true, CefRect(200, 150, 600, 400), "http://tests/osr_test.html");
  ASSERT_NE(window->GetWindowHandle(), nullptr);
  ASSERT_TRUE(WaitForTitle(window, "osr"));
  HWND view = window->GetBrowser()->GetHost()->GetWindowHandle();
  ASSERT_NE(view, nullptr);
  // With the body margin at 0, the point (50, 50) lies well inside the 200 by 100 block. It is
  // converted to screen coordinates because both the pixel read and the click work on the whole
  // screen.
  POINT block{50, 50};
  ClientToScreen(view, &block);
  auto green = [&] {
    // The pixel is read as red, green and blue from the high byte down. rgb(0,200,0) is 0x00C800,
    // so green is 200 and the other two are 0; the limits leave room for small colour differences
    // on the display.
    const std::uint32_t pixel = displaytest::ScreenPixel(block.x, block.y);
    return ((pixel >> 16) & 0xFF) < 30 && ((pixel >> 8) & 0xFF) > 170 && (pixel & 0xFF) < 30;
  };
  // The title can be set before the first drawing reaches the screen, so the colour is polled.
  EXPECT_TRUE(displaytest::PumpUntil(green, 10000)) << std::hex << displaytest::ScreenPixel(block.x, block.y);
  displaytest::SaveScreen(SHELL_TEST_OUTPUT_DIR "root_window_osr.png");

  // The click has two separate effects to check: the new title proves that the page received it,
  // and the blue pixel below proves that the page was drawn again afterwards.
  displaytest::Click(block.x, block.y);
  EXPECT_TRUE(WaitForTitle(window, "clicked", 10000));
  EXPECT_TRUE(displaytest::PumpUntil(
      [&] {
        const std::uint32_t pixel = displaytest::ScreenPixel(block.x, block.y);
        // rgb(0,0,220) gives blue 220 and green 0, while the old green block has blue 0 and fails
        // the first test.
        return (pixel & 0xFF) > 190 && ((pixel >> 8) & 0xFF) < 30;
      },
      10000))
      << std::hex << displaytest::ScreenPixel(block.x, block.y);
}

}  // namespace
