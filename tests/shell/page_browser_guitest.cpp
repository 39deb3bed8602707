// The page browser end to end: the bridge through the extension from the school's pages served
// on loopback, the error page, the crash reload, and the page's keys, menu, focus and downloads.
#include <glib.h>

#include <filesystem>
#include <fstream>

#include "platform/cef/CefPaths.h"
#include "shell/browser/ClassroomWindowLink.h"
#include "shell/browser/ClientHandlerRules.h"
#include "tests/fixtures/HttpsTestServer.h"
#include "tests/shell/PageBrowserFixture.h"

namespace {

using displaytest::PumpUntil;
using vekotest::HttpsTestServer;

// Uses the same rule function as the client, so the variable must name the program folder that the
// client itself uses, or the addresses will not match.
std::string ErrorPageUrl() { return client::handler_rules::ErrorPageUrl(std::getenv("VEKO_PROGRAM_FOLDER")); }

TEST_F(PageBrowserTest, InitFromTheBaseUrlAnswersTheLessonData) {
  // Set before the page opens, since its script asks for the data while loading.
  g_userManager.SetLectureId(1234);
  Open(QueryPage("veko://init"));
  ASSERT_TRUE(WaitForTitlePrefix("ok:{"));
  EXPECT_NE(Title().find("\"lecture_id\":1234"), std::string::npos) << Title();
  EXPECT_TRUE(g_pageInitDone);
}

// The path is the same as the trusted one and only the port differs. When no handler takes a
// query, the message router fails it with -1, and the page shows that code in its title.
TEST_F(PageBrowserTest, TheSamePageOnAnotherPortAndAForeignFrameAreRefused) {
  LoopbackHttpServer other;
  other.Set("/student/main/toLogin", HttpReply::Ok(QueryPage("veko://init")));
  other.Set("/frame", HttpReply::Ok("<script>cefQuery({request: 'veko://init',"
                                    " onSuccess: function () { parent.postMessage('ok', '*'); },"
                                    " onFailure: function (c) { parent.postMessage('fail:' + c, '*'); }});</script>"));
  Open("<title>start</title>");
  g_browser->GetMainFrame()->LoadURL(other.Url("/student/main/toLogin"));
  ASSERT_TRUE(WaitForTitle("fail:-1")) << Title();
  // The frame is from another origin and cannot set the host page's title itself. It posts its
  // result to the parent, whose script writes it there with "frame:" in front.
  server_.Set("/student/host", HttpReply::Ok("<title>host</title><script>window.addEventListener('message',"
                                             " function (e) { document.title = 'frame:' + e.data; });</script>"
                                             "<iframe src='" + other.Url("/frame") + "'></iframe>"));
  g_browser->GetMainFrame()->LoadURL(server_.Url("/student/host"));
  EXPECT_TRUE(WaitForTitle("frame:fail:-1")) << Title();
}

TEST_F(PageBrowserTest, GetMacReachesTheSetMacFunctionOfThePage) {
  // The function has to exist before the query is sent, because the answer arrives as a script
  // calling it and not through the query's callback.
  Open("<title>page</title><script>window.setMac = function (m) { document.title = 'mac:' + m; };"
       "cefQuery({request: 'veko://getMac'});</script>");
  ASSERT_TRUE(WaitForTitlePrefix("mac:"));
  const std::string mac = Title().substr(4);
  // Six pairs of digits and five dashes make 17 characters. An empty address is accepted for a
  // machine that has none to report.
  EXPECT_TRUE(mac.empty() || (mac.size() == 17 && mac[2] == '-')) << mac;
}

TEST_F(PageBrowserTest, ToLiveHandsTheDecodedLessonToTheLessonEntry) {
  std::string lesson;
  // The replacement catches the lesson text in place of the real entry. It refers to a local
  // variable, so it must be taken out again before the test returns.
  classroom_link::SetLessonEntryForTesting([&](const std::string& text) { lesson = text; });
  // "{}" as "\u007b\u007d" in Base64.
  Open(QueryPage("veko://toLive?data=XHUwMDdiXHUwMDdk"));
  EXPECT_TRUE(PumpUntil([&] { return !lesson.empty(); }, 15000));
  EXPECT_EQ(lesson, "{}");
  classroom_link::SetLessonEntryForTesting(nullptr);
}

TEST_F(PageBrowserTest, AClosedPortAndABadCertificateShowTheLocalErrorPage) {
  Open("<title>start</title>");
  int closedPort = 0;
  {
    // The server takes a free port and gives it up at the end of the block, so a connection to
    // that port is refused.
    LoopbackHttpServer gone;
    closedPort = gone.Port();
  }
  g_browser->GetMainFrame()->LoadURL("http://127.0.0.1:" + std::to_string(closedPort) + "/student/x");
  ASSERT_TRUE(WaitForUrl(ErrorPageUrl())) << Url();
  EXPECT_TRUE(WaitForTitle("网络连接失败"));
  // Gives the page time to paint before the screenshot. The picture is only for people to look at,
  // so a failed import command does not fail the test.
  displaytest::Pump(500);
  [[maybe_unused]] const int saved = std::system("import -window root " SHELL_TEST_OUTPUT_DIR "error_page.png");
  // Its button asks the bridge for the main page again (the local page is trusted).
  server_.Set("/student/main/index", HttpReply::Ok("<title>index</title>"));
  Run("document.getElementById('retry').click();");
  ASSERT_TRUE(WaitForUrl(server_.Url("/student/main/index"))) << Url();
  HttpsTestServer https;
  ASSERT_TRUE(https.Running());
  // Goes back to a working page first. Otherwise the address would still be that of the error
  // page, and the last check would pass without the certificate having any effect.
  g_browser->GetMainFrame()->LoadURL(server_.Url("/student/main/toLogin"));
  ASSERT_TRUE(WaitForTitle("start"));
  g_browser->GetMainFrame()->LoadURL(https.Url("/student/x"));
  EXPECT_TRUE(WaitForUrl(ErrorPageUrl())) << Url();
}

// The page showing at the kill is not the start page, so the test can tell a return to the start
// from a plain reload of the current address.
TEST_F(PageBrowserTest, AKilledWebProcessReloadsTheStartPage) {
  server_.Set("/student/main/index", HttpReply::Ok("<title>index</title>"));
  Open("<title>start</title>");
  g_browser->GetMainFrame()->LoadURL(server_.Url("/student/main/index"));
  ASSERT_TRUE(WaitForTitle("index"));
  webkit_web_view_terminate_web_process(View());
  EXPECT_TRUE(WaitForUrl(server_.Url("/student/main/toLogin"))) << Url();
  EXPECT_TRUE(WaitForTitle("start"));
}

TEST_F(PageBrowserTest, KeysMenuAndFocusBehaveAsADesktopProgramsPage) {
  // The body is made much taller than the window so that Space would scroll it, and the scroll
  // listener would then change the title.
  Open("<title>start</title><body style='height:5000px'>"
       "<input id='field' style='position:absolute;left:20px;top:20px;width:200px'>"
       "<button id='button' style='position:absolute;left:20px;top:80px'>b</button>"
       "<script>window.addEventListener('scroll', function () { document.title = 'scrolled'; });</script></body>");
  displaytest::Click(400, 300);  // the body
  displaytest::Pump(300);
  EXPECT_FALSE(Handler().FocusOnEditableField());
  displaytest::Tap(XK_space);
  displaytest::Tap(XK_BackSpace);
  displaytest::Pump(500);
  EXPECT_EQ(Title(), "start") << "Space neither scrolls nor types on the body";
  // The address is checked as well, since Backspace on a page can mean going back.
  EXPECT_EQ(Url(), server_.Url("/student/main/toLogin"));

  displaytest::Click(60, 30);  // the text field
  // The focus report travels from the page to the client while messages are pumped, so it is
  // waited for and not read at once.
  EXPECT_TRUE(PumpUntil([&] { return Handler().FocusOnEditableField(); }, 5000)) << "a focused field reports true";
  displaytest::Tap(XK_a);
  displaytest::Tap(XK_space);
  displaytest::Tap(XK_b);
  displaytest::Tap(XK_BackSpace);
  // Typing a, Space, b and Backspace leaves "a ". The bar at the end keeps that blank, because a
  // title loses its trailing white space.
  Run("document.title = 'value:' + document.getElementById('field').value + '|';");
  EXPECT_TRUE(WaitForTitle("value:a |", 5000)) << Title();
  displaytest::Click(30, 90);  // the button
  EXPECT_TRUE(PumpUntil([&] { return !Handler().FocusOnEditableField(); }, 5000));

  displaytest::Click(400, 300, 3);  // right button: no menu anywhere
  displaytest::Pump(500);
  // GTK puts an open menu into a top-level window of its own, so a visible top-level with a menu
  // as its child means that a menu is showing. Only the list belongs to the caller, not the
  // windows in it.
  GList* windows = gtk_window_list_toplevels();
  int menus = 0;
  for (GList* w = windows; w; w = w->next) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(w->data));
    menus += gtk_widget_get_visible(GTK_WIDGET(w->data)) && child && GTK_IS_MENU(child);
  }
  g_list_free(windows);
  EXPECT_EQ(menus, 0);
}

// The flag remembers that the classroom window was already raised. A browser window gaining focus
// raises it and sets the flag, further gains do nothing, and losing the focus clears the flag so
// that the next gain raises again.
TEST_F(PageBrowserTest, TheFocusHookRaisesTheClassroomWindowOnceForABrowserWindowOnly) {
  Open("<title>start</title>");
  displaytest::RecordingWindow classroom;
  ASSERT_TRUE(classroom.Create(WS_POPUP | WS_VISIBLE, RECT{900, 0, 1200, 300}));
  bool raised = false;
  classroom_link::SetWindowForTesting(classroom.hwnd, &raised);
  const HWND browserWindow = g_browser->GetHost()->GetWindowHandle();
  // Raising changes the window order, which the recording window sees as a position message, so a
  // higher count means it was raised.
  auto moves = [&] { return classroom.Count(WM_WINDOWPOSCHANGED); };
  const int before = moves();
  ::SendMessageW(browserWindow, WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(raised);
  const int once = moves();
  EXPECT_GT(once, before);
  ::SendMessageW(browserWindow, WM_SETFOCUS, 0, 0);
  EXPECT_EQ(moves(), once) << "raised once until the focus leaves";
  ::SendMessageW(browserWindow, WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(raised);
  ::SendMessageW(parent_.hwnd, WM_SETFOCUS, 0, 0);
  EXPECT_FALSE(raised) << "a window that is no browser's changes nothing";
  // The counter is global, so it is lowered again below; left raised, it would keep the hook
  // silent.
  ++g_downloadInProgress;
  ::SendMessageW(browserWindow, WM_SETFOCUS, 0, 0);
  EXPECT_FALSE(raised) << "never while a download runs";
  --g_downloadInProgress;
  ::SendMessageW(browserWindow, WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(raised);
  EXPECT_GT(moves(), once);
  // Once the classroom window is gone the hook does nothing.
  raised = false;
  DestroyWindow(classroom.hwnd);
  ::SendMessageW(browserWindow, WM_SETFOCUS, 0, 0);
  EXPECT_FALSE(raised);
  // The link holds the address of the local flag, so it must be cleared before the flag goes out
  // of scope.
  classroom_link::SetWindowForTesting(nullptr, nullptr);
}

// Accepts the save dialog the download asks for.
gboolean AcceptSaveDialog(gpointer) {
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w; w = w->next)
    if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
      gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_ACCEPT);
  g_list_free(windows);
  // Keeps the timer running, since nobody knows in advance when the dialog will appear. The test
  // removes the timer itself.
  return G_SOURCE_CONTINUE;
}

TEST_F(PageBrowserTest, ADownloadLandsInTheDocumentsFolderOfTheUsersHome) {
  const auto home = std::filesystem::temp_directory_path() / ("veko-download-home-" + std::to_string(getpid()));
  std::filesystem::create_directories(home / ".config");
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", home.c_str(), 1);
  // GLib remembers the user folders after the first lookup, so a new HOME has no effect until the
  // cache is reloaded. The same is needed after HOME is put back, or later lookups would name the
  // deleted folder.
  g_reload_user_special_dirs_cache();
  HttpReply file = HttpReply::Ok("lesson notes");
  file.headers.emplace_back("Content-Type", "application/octet-stream");
  // The suggested name points one folder up. The file is still expected as Documents/notes.txt, so
  // only the last part of the name may be used.
  file.headers.emplace_back("Content-Disposition", "attachment; filename=\"../notes.txt\"");
  server_.Set("/student/notes", file);
  Open("<title>start</title>");
  // Started before the load, because the download waits for an answer to its dialog.
  const guint accept = g_timeout_add(100, AcceptSaveDialog, nullptr);
  g_browser->GetMainFrame()->LoadURL(server_.Url("/student/notes"));
  const auto target = home / "Documents" / "notes.txt";
  // The file can exist before all of it is written, so the wait also needs the count of running
  // downloads to return to zero.
  EXPECT_TRUE(PumpUntil([&] { return std::filesystem::exists(target) && g_downloadInProgress == 0; }, 15000));
  g_source_remove(accept);
  std::ifstream in(target);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "lesson notes");
  EXPECT_EQ(Url(), server_.Url("/student/main/toLogin")) << "the page stays";
  setenv("HOME", oldHome.c_str(), 1);
  g_reload_user_special_dirs_cache();
  std::filesystem::remove_all(home);
}

}  // namespace
