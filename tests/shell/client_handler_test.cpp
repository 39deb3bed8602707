// The client handler without an engine: its router's life, process messages, downloads, the
// console log, popups, the page-browser reference, error pages and crash reloads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/ProgramFolder.h"
#include "shell/browser/BrowserGlobals.h"
#include "shell/browser/BrowserWindowStdWin.h"
#include "shell/browser/ClientHandlerRules.h"
#include "shell/browser/ClientHandlerStd.h"
#include "shell/browser/MainContextImpl.h"
#include "tests/shell/FakeBrowser.h"

namespace {

using client::ClientHandlerStd;

// A download whose state the test sets by hand: it is in progress until one of the three flags is
// set, which stands for its end.
class FakeItem : public CefDownloadItem {
 public:
  explicit FakeItem(std::uint32_t id) : id_(id) {}
  bool IsValid() override { return true; }
  bool IsInProgress() override { return !complete && !canceled && !failed; }
  bool IsComplete() override { return complete; }
  bool IsCanceled() override { return canceled; }
  bool IsInterrupted() override { return failed; }
  std::int64_t GetReceivedBytes() override { return 0; }
  std::int64_t GetTotalBytes() override { return 0; }
  int GetPercentComplete() override { return 0; }
  CefString GetFullPath() override { return "/tmp/x"; }
  std::uint32_t GetId() override { return id_; }
  CefString GetURL() override { return ""; }
  CefString GetSuggestedFileName() override { return "x"; }
  bool complete = false, canceled = false, failed = false;

 private:
  std::uint32_t id_;
  IMPLEMENT_REFCOUNTING(FakeItem);
};

// Serves both callback interfaces with one object; the two Continue overloads differ by their
// arguments, so each interface reaches its own.
class ContinueRecorder : public CefBeforeDownloadCallback, public CefGeolocationCallback {
 public:
  void Continue(const CefString& path, bool dialog) override {
    this->path = path.ToString();
    showDialog = dialog;
  }
  void Continue(bool allow) override { allowed = allow; }
  std::string path;
  bool showDialog = false;
  // An int so that -1 can mean not answered yet; a denial writes 0 and a grant 1.
  int allowed = -1;
  IMPLEMENT_REFCOUNTING(ContinueRecorder);
};

// The router and its handlers are shared by the browsers: after the second OnAfterCreated there
// are still five handlers, not ten. They go with the close that brings the count from 1 to 0.
TEST(ClientHandler, TheRouterLivesFromTheFirstBrowserToTheLastClose) {
  CefRefPtr<ClientHandlerStd> handler = new ClientHandlerStd(nullptr, "http://start/");
  CefRefPtr<FakeBrowser> one = new FakeBrowser(nullptr, 1), two = new FakeBrowser(nullptr, 2);
  handler->OnAfterCreated(one.get());
  handler->OnAfterCreated(two.get());
  EXPECT_EQ(handler->BrowserCount(), 2);
  EXPECT_TRUE(handler->HasRouter());
  EXPECT_EQ(handler->RouterHandlerCount(), 5u) << "prompt, dialog test, page bridge, URL request test, window test";
  EXPECT_NE(g_callWndProcHook.load(), nullptr);
  // Two browsers, one hook: a message sent on this thread passes the hook and comes back.
  HWND probe = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(probe, nullptr);
  SendMessageW(probe, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"x"));
  DestroyWindow(probe);
  // False lets the close go on; OnBeforeClose is what ends the browser for the handler.
  EXPECT_FALSE(handler->DoClose(one.get()));
  handler->OnBeforeClose(one.get());
  EXPECT_TRUE(handler->HasRouter());
  handler->OnBeforeClose(two.get());
  EXPECT_FALSE(handler->HasRouter());
  EXPECT_EQ(handler->RouterHandlerCount(), 0u);
}

// The handler takes the focus message itself and returns true; a message that neither it nor the
// router knows returns false.
TEST(ClientHandler, FocusMessagesAreKeptAndOtherUnroutedMessagesRefused) {
  CefRefPtr<ClientHandlerStd> handler = new ClientHandlerStd(nullptr, "");
  CefRefPtr<FakeBrowser> browser = new FakeBrowser();
  handler->OnAfterCreated(browser.get());
  CefRefPtr<CefProcessMessage> focus = CefProcessMessage::Create("ClientRenderer.FocusedNodeChanged");
  focus->GetArgumentList()->SetBool(0, true);
  EXPECT_TRUE(handler->OnProcessMessageReceived(browser.get(), PID_RENDERER, focus));
  EXPECT_TRUE(handler->FocusOnEditableField());
  EXPECT_FALSE(handler->OnProcessMessageReceived(browser.get(), PID_RENDERER, CefProcessMessage::Create("Other")));
  handler->OnRenderProcessTerminated(browser.get(), TS_PROCESS_CRASHED);
  EXPECT_FALSE(handler->FocusOnEditableField()) << "the page's focus went with its process";
  handler->OnBeforeClose(browser.get());
}

// A cancelled or failed download used to leave the flag set for good.
TEST(ClientHandler, DownloadsAreCountedUntilEachEnds) {
  CefRefPtr<ClientHandlerStd> handler = new ClientHandlerStd(nullptr, "");
  CefRefPtr<FakeItem> a = new FakeItem(1), b = new FakeItem(2), c = new FakeItem(3);
  CefRefPtr<ContinueRecorder> callback = new ContinueRecorder();
  // The counter is global to the process, so the counts below hold only if nothing earlier left a
  // download open.
  ASSERT_EQ(g_downloadInProgress.load(), 0);
  for (auto& item : {a, b, c}) handler->OnBeforeDownload(nullptr, item.get(), "课件.pdf", callback.get());
  EXPECT_TRUE(callback->showDialog);
  EXPECT_EQ(g_downloadInProgress.load(), 3);
  // Through the five updates below the count goes from 3 to 2, 2, 1, 1 and 0: an item is taken off
  // at its first final state, and a repeated or unfinished update changes nothing.
  a->canceled = true;
  handler->OnDownloadUpdated(nullptr, a.get(), nullptr);
  handler->OnDownloadUpdated(nullptr, a.get(), nullptr);  // told twice, counted once
  EXPECT_EQ(g_downloadInProgress.load(), 2);
  b->failed = true;
  handler->OnDownloadUpdated(nullptr, b.get(), nullptr);
  handler->OnDownloadUpdated(nullptr, c.get(), nullptr);  // progress only
  EXPECT_EQ(g_downloadInProgress.load(), 1);
  c->complete = true;
  handler->OnDownloadUpdated(nullptr, c.get(), nullptr);
  EXPECT_EQ(g_downloadInProgress.load(), 0);
}

TEST(ClientHandler, GeolocationIsDeniedAndPopupsWithoutRootWindowsRefused) {
  CefRefPtr<ClientHandlerStd> handler = new ClientHandlerStd(nullptr, "");
  CefRefPtr<ContinueRecorder> callback = new ContinueRecorder();
  // True says that the handler answers the request itself, and it does so through the callback:
  // allowed is 0, not the -1 of an unanswered request.
  EXPECT_TRUE(handler->OnRequestGeolocationPermission(nullptr, "http://a/", 1, callback.get()));
  EXPECT_EQ(callback->allowed, 0);
  CefWindowInfo info;
  CefRefPtr<CefClient> client;
  CefBrowserSettings settings;
  EXPECT_TRUE(handler->OnBeforePopup(nullptr, nullptr, "http://a/", "", WOD_NEW_POPUP, true, CefPopupFeatures(), info,
                                     client, settings, nullptr));
  bool allow = false;
  handler->OnProtocolExecution(nullptr, "spotify:track:1", allow);
  EXPECT_FALSE(allow) << "no page URL is handed to the system";
}

// The page reference is written in OnBeforeBrowse, and just for the handler whose window is
// g_browserWindow. The popup tries twice, first while the reference is empty and then when the
// page holds it, and may not write either time.
TEST(ClientHandler, OnlyThePageBrowsersHandlerWritesThePageBrowser) {
  client::BrowserWindowStdWin pageWindow(nullptr, "http://start/");
  // The window lives on this stack, so the global must be cleared before the test returns. The
  // checks are EXPECT, which go on after a failure, so the clearing at the end is reached.
  g_browserWindow = &pageWindow;
  CefRefPtr<FakeBrowser> page = new FakeBrowser(nullptr, 1), popup = new FakeBrowser(nullptr, 2);
  CefRefPtr<ClientHandlerStd> popupHandler = new ClientHandlerStd(nullptr, "");
  popupHandler->OnBeforeBrowse(popup.get(), popup->GetMainFrame(), CefRequest::Create(), false);
  EXPECT_FALSE(g_browser);
  pageWindow.Handler()->OnBeforeBrowse(page.get(), page->GetMainFrame(), CefRequest::Create(), false);
  EXPECT_EQ(g_browser.get().get(), page.get());
  popupHandler->OnBeforeBrowse(popup.get(), popup->GetMainFrame(), CefRequest::Create(), false);
  EXPECT_EQ(g_browser.get().get(), page.get());
  g_browser = nullptr;
  g_browserWindow = nullptr;
}

TEST(ClientHandler, FailedLoadsShowTheErrorPageAndACrashReloadsTheStartPage) {
  CefRefPtr<ClientHandlerStd> handler = new ClientHandlerStd(nullptr, "http://start/login");
  CefRefPtr<FakeBrowser> browser = new FakeBrowser();
  // Not the main frame: its failure must still put the error page in the main frame, not in this
  // one.
  CefRefPtr<FakeFrame> inner = new FakeFrame(browser.get(), 5, false, "http://start/inner");
  handler->OnLoadError(browser.get(), inner.get(), -2, "", "http://start/inner");
  const std::string errorPage = client::handler_rules::ErrorPageUrl(CefString(GetExeDirectory()).ToString());
  ASSERT_EQ(browser->Main().loaded, std::vector<std::string>{errorPage}) << "the whole page is replaced";
  handler->OnLoadError(browser.get(), browser->GetMainFrame(), -2, "", errorPage);
  handler->OnLoadError(browser.get(), browser->GetMainFrame(), CefLoadHandler::ERR_ABORTED, "", "http://a/");
  EXPECT_EQ(browser->Main().loaded.size(), 1u) << "no loop on the error page, nothing for an abort";
  // The fake's address starts empty, and a crash at an empty address brings no reload, so the
  // browser is first put on a page other than the start page.
  browser->Main().SetURL("http://start/course");
  handler->OnRenderProcessTerminated(browser.get(), TS_PROCESS_CRASHED);
  EXPECT_EQ(browser->Main().loaded.back(), "http://start/login");
}

// The file begins 200 bytes short of the cap. The first record is under 100 bytes and is written;
// the second, with 400 characters, would pass the cap and is refused. The third would fit in the
// space left, yet it is dropped too: after one refusal the log takes nothing more.
TEST(ClientHandler, TheConsoleLogStopsGrowingAtItsCap) {
  // The process number keeps runs side by side out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("veko-console-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  {
    // The inner block ends the handler and the context before the working directory is put back
    // and the folder removed.
    client::MainContextImpl context(CefCommandLine::CreateCommandLine(), true);
    const std::string path = context.ConsoleLogFilePath();
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // the handler adds to it.
    std::ofstream(path) << std::string(client::handler_rules::kMaxConsoleLogBytes - 200, 'x');
    CefRefPtr<ClientHandlerStd> handler = new ClientHandlerStd(nullptr, "");
    // False lets the message go on to the engine's own console output, whether or not it was
    // logged.
    EXPECT_FALSE(handler->OnConsoleMessage(nullptr, "short", "http://a/", 1));
    const auto grown = std::filesystem::file_size(path);
    EXPECT_GT(grown, client::handler_rules::kMaxConsoleLogBytes - 200);
    EXPECT_FALSE(handler->OnConsoleMessage(nullptr, std::string(400, 'y'), "http://a/", 2));
    EXPECT_FALSE(handler->OnConsoleMessage(nullptr, "short again", "http://a/", 3));
    EXPECT_EQ(std::filesystem::file_size(path), grown);
  }
  std::filesystem::current_path(old);
  std::filesystem::remove_all(folder);
}

}  // namespace
