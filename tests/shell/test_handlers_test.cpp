// The test pages' query handlers, headless: prompt answers, the dialog test, the window test's
// parsing and fitting, and the URL request test against a loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/cef/CefApp.h"
#include "platform/cef/CefTask.h"
#include "shell/browser/DialogTest.h"
#include "shell/browser/PromptHandler.h"
#include "shell/browser/TestRunner.h"
#include "shell/browser/UrlRequestTest.h"
#include "shell/browser/WindowTest.h"
#include "tests/fixtures/LoopbackHttpServer.h"
#include "tests/shell/FakeBrowser.h"

using namespace client;

namespace {

struct Page {
  CefRefPtr<FakeBrowser> browser;
  CefRefPtr<FakeBrowserHost> host;
  CefRefPtr<FakeFrame> frame;
};

Page PageAt(const std::string& url, int id = 7) {
  Page page;
  page.browser = new FakeBrowser(nullptr, id);
  page.host = new FakeBrowserHost();
  page.browser->host = page.host.get();
  page.browser->Main().SetURL(url);
  page.frame = &page.browser->Main();
  return page;
}

bool Query(CefMessageRouterBrowserSide::Handler& handler, Page& page, const std::string& request,
           CefRefPtr<RecordingQueryCallback> callback) {
  return handler.OnQuery(page.browser.get(), page.frame.get(), 1, request, false, callback.get());
}

void PumpUntil(const std::function<bool()>& done, int seconds = 10) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done() && std::chrono::steady_clock::now() < deadline) CefDoMessageLoopWork();
}

}  // namespace

TEST(PromptHandler, AnswersAreTakenOnlyWhileTheirPromptIsPending) {
  struct Case {
    const char* request;
    bool accepted;
    int frameRate;  // after the answer; the host starts at 5 and the default is 30
  };
  const Case cases[] = {
      {"Prompt.FPS:12", true, 12},   {"Prompt.FPS:0", true, 30},  {"Prompt.FPS:abc", true, 30},
      {"Prompt.FPS:500", true, 60},  {"Prompt.FPS:null", true, 5}, {"Prompt.FPS", false, 5},
      {"Prompt.XYZ:5", true, 5},     {"Other.FPS:5", false, 5},
  };
  for (const Case& c : cases) {
    Page page = PageAt("https://school.example/");
    page.host->frameRate = 5;
    test_runner::PromptHandler handler;
    const std::string request = c.request;
    const std::string type = request.substr(7, request.find(':') == std::string::npos ? std::string::npos
                                                                                      : request.find(':') - 7);
    test_runner::PromptHandler::ExpectAnswer(page.browser->GetIdentifier(), type);
    CefRefPtr<RecordingQueryCallback> callback = new RecordingQueryCallback();
    EXPECT_EQ(Query(handler, page, request, callback), c.accepted) << request;
    EXPECT_EQ(page.host->frameRate, c.frameRate) << request;
    if (c.accepted) EXPECT_EQ(callback->Answers(), std::vector<std::string>{"ok:"}) << request;
  }

  // Unsolicited, from another browser, or a second time: refused, nothing set.
  Page page = PageAt("https://school.example/", 8);
  test_runner::PromptHandler handler;
  CefRefPtr<RecordingQueryCallback> callback = new RecordingQueryCallback();
  EXPECT_FALSE(Query(handler, page, "Prompt.FPS:12", callback));
  test_runner::PromptHandler::ExpectAnswer(9, "FPS");
  EXPECT_FALSE(Query(handler, page, "Prompt.FPS:12", callback));
  test_runner::PromptHandler::ExpectAnswer(8, "DSF");
  EXPECT_FALSE(Query(handler, page, "Prompt.FPS:12", callback)) << "another type is pending";
  EXPECT_TRUE(Query(handler, page, "Prompt.DSF:2", callback));
  EXPECT_FALSE(Query(handler, page, "Prompt.DSF:2", callback)) << "answered once";
  EXPECT_EQ(page.host->frameRate, 30);
}

TEST(PromptHandler, ThePromptScriptKeepsLabelAndDefaultInsideTheirLiterals) {
  Page page = PageAt("http://tests/osr");
  test_runner::ShowPrompt(page.browser.get(), "FPS", "Enter FPS", "30");
  ASSERT_EQ(page.frame->scripts.size(), 1u);
  EXPECT_EQ(page.frame->scripts[0], "window.cefQuery({'request': \"Prompt.FPS:\" + prompt(\"Enter FPS\", \"30\")});");
  EXPECT_EQ(test_runner::PromptScript("DSF", "a'); alert(1); ('", "\"x\\"),
            "window.cefQuery({'request': \"Prompt.DSF:\" + prompt(\"a'); alert(1); ('\", \"\\\"x\\\\\")});");
}

TEST(DialogTest, DialogsAnswerTheChosenPathsAndRememberTheLastChoice) {
  dialog_test::Handler handler;
  Page page = PageAt("http://tests/dialogs.html?x");
  CefRefPtr<RecordingQueryCallback> first = new RecordingQueryCallback();
  ASSERT_TRUE(Query(handler, page, "DialogTest.FileOpenMultiple", first));
  ASSERT_EQ(page.host->dialogs.size(), 1u);
  EXPECT_EQ(page.host->dialogs[0].mode, FILE_DIALOG_OPEN_MULTIPLE);
  EXPECT_EQ(page.host->dialogs[0].title, "My Open Multiple Dialog");
  EXPECT_EQ(page.host->dialogs[0].filters.size(), 6u);
  page.host->dialogs[0].callback->OnFileDialogDismissed(2, {"/a", "/b", "/c"});
  EXPECT_EQ(first->Answers(), std::vector<std::string>{"ok:/a|/b|/c"});

  CefRefPtr<RecordingQueryCallback> folder = new RecordingQueryCallback();
  ASSERT_TRUE(Query(handler, page, "DialogTest.FileOpenFolder", folder));
  EXPECT_EQ(page.host->dialogs[1].defaultPath, "/a");
  EXPECT_EQ(page.host->dialogs[1].selectedFilter, 2);
  EXPECT_TRUE(page.host->dialogs[1].filters.empty());
  page.host->dialogs[1].callback->OnFileDialogDismissed(5, {"/data"});
  EXPECT_EQ(folder->Answers(), std::vector<std::string>{"ok:/data"});

  CefRefPtr<RecordingQueryCallback> again = new RecordingQueryCallback();
  ASSERT_TRUE(Query(handler, page, "DialogTest.FileOpenFolder", again));
  EXPECT_EQ(page.host->dialogs[2].defaultPath, "/data/");
  EXPECT_EQ(page.host->dialogs[2].selectedFilter, 2) << "the folder dialog keeps the filter";
  page.host->dialogs[2].callback->OnFileDialogDismissed(0, {"/data/"});

  CefRefPtr<RecordingQueryCallback> save = new RecordingQueryCallback();
  ASSERT_TRUE(Query(handler, page, "DialogTest.FileSave", save));
  EXPECT_EQ(page.host->dialogs[3].mode, FILE_DIALOG_SAVE | FILE_DIALOG_OVERWRITEPROMPT_FLAG);
  EXPECT_EQ(page.host->dialogs[3].defaultPath, "/data/") << "a slash is added once";
  page.host->dialogs[3].callback->OnFileDialogDismissed(0, {});
  EXPECT_EQ(save->Answers(), std::vector<std::string>{"ok:"});

  CefRefPtr<RecordingQueryCallback> unknown = new RecordingQueryCallback();
  EXPECT_TRUE(Query(handler, page, "DialogTest.Nothing", unknown));
  ASSERT_EQ(unknown->Answers().size(), 1u) << "answered, not left waiting";
  EXPECT_EQ(unknown->Answers()[0].rfind("fail:", 0), 0u);

  Page other = PageAt("http://tests/dialog");
  EXPECT_FALSE(Query(handler, other, "DialogTest.FileOpen", unknown));
  EXPECT_TRUE(other.host->dialogs.empty());
}

TEST(WindowTest, PositionRequestsAreParsedAndFittedToTheWorkArea) {
  const std::pair<const char*, std::vector<int>> parses[] = {
      {"WindowTest.Position:10,20,300,400", {10, 20, 300, 400}},
      {"WindowTest.Position:-5,7,8,9", {-5, 7, 8, 9}},
      {"WindowTest.Position:1,2,x,4", {1, 2}},
      {"WindowTest.Position:1,2,3,4,5", {1, 2, 3, 4, 5}},
      {"WindowTest.Position", {}},
      {"WindowTest.Position:", {}},
  };
  for (const auto& [request, values] : parses) EXPECT_EQ(window_test::ParsePosition(request), values) << request;

  struct Fit {
    CefRect display, in, out;
  };
  const Fit fits[] = {
      {{0, 0, 1920, 1040}, {10, 20, 300, 400}, {10, 20, 300, 400}},
      {{100, 50, 800, 600}, {10, 20, 300, 400}, {110, 70, 300, 400}},
      {{0, 0, 800, 600}, {-50, -50, 50, 20}, {0, 0, 100, 100}},
      {{0, 0, 800, 600}, {700, 550, 300, 200}, {500, 400, 300, 200}},
      {{0, 0, 800, 600}, {0, 0, 5000, 5000}, {0, 0, 800, 600}},
      {{0, 0, 80, 600}, {0, 0, 50, 50}, {-20, 0, 100, 100}},
  };
  for (const Fit& f : fits) {
    CefRect window = f.in;
    window_test::FitToWorkArea(f.display, window);
    EXPECT_EQ(std::vector<int>({window.x, window.y, window.width, window.height}),
              std::vector<int>({f.out.x, f.out.y, f.out.width, f.out.height}))
        << f.in.x << "," << f.in.y << " " << f.in.width << "x" << f.in.height;
  }
}

TEST(WindowTest, OnlyTheWindowPageIsAnsweredAndEveryKnownRequestSucceeds) {
  window_test::Handler handler;
  Page page = PageAt("http://tests/window.html");
  for (const char* request : {"WindowTest.Position:1,2,300,400", "WindowTest.Position", "WindowTest.Minimize",
                              "WindowTest.Maximize", "WindowTest.Restore", "WindowTest.Other"}) {
    CefRefPtr<RecordingQueryCallback> callback = new RecordingQueryCallback();
    EXPECT_TRUE(Query(handler, page, request, callback)) << request;
    EXPECT_EQ(callback->Answers(), std::vector<std::string>{"ok:"}) << request;
  }
  Page other = PageAt("http://tests/windows");
  EXPECT_FALSE(Query(handler, other, "WindowTest.Minimize", new RecordingQueryCallback()));
}

class UrlRequestTest : public ::testing::Test {
 protected:
  std::vector<std::string> Run(const std::string& request) {
    CefRefPtr<RecordingQueryCallback> callback = new RecordingQueryCallback();
    EXPECT_TRUE(Query(handler, page, request, callback)) << request;
    PumpUntil([&] { return !callback->Answers().empty(); });
    return callback->Answers();
  }

  vekotest::LoopbackHttpServer server;
  urlrequest_test::Handler handler;
  Page page = PageAt("http://tests/urlrequest");
};

TEST_F(UrlRequestTest, BodiesAndStatusesAreAnsweredAsTheTestPageExpects) {
  server.Set("/ok", vekotest::HttpReply::Ok("hello"));
  server.Set("/missing", vekotest::HttpReply::Status(404, "no such page"));
  server.Set("/login", vekotest::HttpReply::Status(401, "who are you"));
  EXPECT_EQ(Run("URLRequestTest:" + server.Url("/ok")), std::vector<std::string>{"ok:hello"});
  EXPECT_EQ(Run("URLRequestTest:" + server.Url("/missing")), std::vector<std::string>{"ok:no such page"});
  EXPECT_EQ(Run("URLRequestTest:" + server.Url("/login")), std::vector<std::string>{"fail:-10:ERR_ACCESS_DENIED"});
  EXPECT_EQ(Run("URLRequestTest:http://127.0.0.1:1/"), std::vector<std::string>{"fail:-102:ERR_CONNECTION_REFUSED"});
  const std::vector<std::string> empty = Run("URLRequestTest");
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].rfind("fail:", 0), 0u);
  EXPECT_EQ(Run("URLRequestTest:file:///etc/passwd"), std::vector<std::string>{"fail:-301:ERR_DISALLOWED_URL_SCHEME"});
  for (const auto& record : server.Requests()) {
    for (const auto& [name, value] : record.headers) EXPECT_NE(name, "Cookie");
  }
}

TEST_F(UrlRequestTest, ASecondQueryAbortsTheFirst) {
  vekotest::HttpReply slow = vekotest::HttpReply::Ok("late");
  slow.pieceDelay = std::chrono::milliseconds(300);
  server.Set("/slow", slow);
  server.Set("/fast", vekotest::HttpReply::Ok("fast"));
  CefRefPtr<RecordingQueryCallback> first = new RecordingQueryCallback();
  ASSERT_TRUE(Query(handler, page, "URLRequestTest:" + server.Url("/slow"), first));
  EXPECT_EQ(Run("URLRequestTest:" + server.Url("/fast")), std::vector<std::string>{"ok:fast"});
  EXPECT_EQ(first->Answers(), std::vector<std::string>{"fail:-3:ERR_ABORTED"});

  Page dialogs = PageAt("http://tests/dialogs");
  EXPECT_FALSE(Query(handler, dialogs, "URLRequestTest:" + server.Url("/fast"), new RecordingQueryCallback()));
}

TEST_F(UrlRequestTest, ABodyOverTheCapFails) {
  vekotest::HttpReply big;
  big.generatedSize = 17u * 1024u * 1024u;
  server.Set("/big", big);
  EXPECT_EQ(Run("URLRequestTest:" + server.Url("/big")), std::vector<std::string>{"fail:-8:ERR_FILE_TOO_BIG"});
}
