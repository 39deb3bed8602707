// The client's update dialog and tip, headless in a program folder of their own: the check's pages
// and texts for each kind of reply, the notes split, the updater started with "<url>,<version>" (or
// the failure shown and the client kept), progress 100 handing the classroom window back, the tip's
// check box written at each toggle; and the start-up check on a real classroom window: tip, forced
// update, declined version.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/Globals.h"
#include "app/ProgramVersion.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/UpdateCheckThread.h"
#include "classroom/WindowMessages.h"
#include "dialogs/ClassUpdateDlg.h"
#include "dialogs/ClassUpdateTipDlg.h"
#include "media/im/UserManager.h"
#include "platform/win32/profileapi.h"
#include "tests/classroom/MainWindowFixture.h"
#include "tests/classroom/TempProgramFolder.h"
#include "tests/fixtures/LoopbackHttpServer.h"
#include "tests/updater/MessagePump.h"
#include "tests/updater/UpdateTestFiles.h"

namespace {

using namespace updatertest;
using vekotest::HttpReply;
namespace fs = std::filesystem;

// Path and query together are the key both for setting a reply and for counting requests, so the
// two speak of the same request.
const std::string kStudentCheck = "/api/student/updateInfoForJson?plat_type=2&sys_type=2&app_id=up";

// Callers append file names directly, as in Folder() + "VekoUpdate", so the path has to end in a
// separator.
std::string Folder() { return classroomtest::TempProgramFolder(); }

// Builds the check's JSON by joining strings, without escaping, so the arguments must not contain
// quotes or backslashes. The version goes in as bare digits: "1033" is what the dialog later shows
// as 1.0.3.3.
std::string Offer(const std::string& version, const std::string& url, int forced = 0, const std::string& info = "a&&b") {
  return R"({"code":"1","items":{"name":"n","url":")" + url + R"(","version":")" + version + R"(","info":")" + info +
         R"(","forced":)" + std::to_string(forced) + "}}";
}

// A VekoUpdate that writes its arguments beside itself.
void InstallFakeUpdater(bool present) {
  // The old script and its output go first in both cases, so an updater-args file seen later comes
  // from a start after this call. Passing false leaves no program to start, which is how the tests
  // provoke a failed start.
  const std::string path = Folder() + "VekoUpdate";
  fs::remove(path);
  fs::remove(Folder() + "updater-args");
  if (!present) return;
  // Writes the number of arguments, then one argument per line. The text goes to a temporary name
  // and is then renamed, so whoever sees updater-args exist reads it complete.
  WriteFile(path, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/updater-args.tmp\"\n"
                  "mv \"$(dirname \"$0\")/updater-args.tmp\" \"$(dirname \"$0\")/updater-args\"\n");
  // Without the execute permission the script could not be started.
  fs::permissions(path, fs::perms::owner_all);
}

// The updater is a process of its own, so its output is polled for: 1000 rounds of 10 ms, about
// ten seconds. No window messages are dispatched meanwhile, so the start must already have
// happened when this is called.
bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 1000 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fs::exists(path);
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return ::DefWindowProcW(hwnd, msg, wp, lp); }

class ClientUpdateDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // SetUp points the resource path at the program folder, so the dialogs' resources must lie
    // there before the first window is made. Overwriting is allowed because another suite copies
    // the same file, and copy_file would otherwise fail on an existing one.
    fs::copy_file(std::string(UPDATER_TEST_BUILD_DIR) + "bin/ZIPRES-101.zip", Folder() + "ZIPRES-101.zip",
                  fs::copy_options::overwrite_existing);
    fs::create_directories(Folder() + "config");
  }
  void SetUp() override {
    CPaintManagerUI::SetInstance(nullptr);
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath());
    WNDCLASSW wc{};
    wc.lpfnWndProc = &OwnerProc;
    wc.lpszClassName = L"VekoUpdateTestOwner";
    ::RegisterClassW(&wc);
    // A visible, enabled owner: the tests read its enabled state to tell whether a popup is
    // blocking it.
    owner_ = ::CreateWindowExW(0, L"VekoUpdateTestOwner", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_TRUE(dialog_.CreatePopup(owner_));
    ASSERT_TRUE(tip_.CreatePopup(owner_));
    // The role, the offer and the update URL are globals that outlive a test. They are set anew
    // here so that no offer carries over, and the check is directed at this test's own server.
    g_userManager.SetRole(3);
    g_userManager.SetUpdateOffer({});
    g_updateUrl = WidenString(server_.BaseUrl());
    InstallFakeUpdater(true);
  }
  void TearDown() override {
    // Comes before the windows are destroyed, so that a check still under way does not report to a
    // window that is gone.
    dialog_.JoinCheck();
    ::DestroyWindow(tip_.GetHWND());
    ::DestroyWindow(dialog_.GetHWND());
    ::DestroyWindow(owner_);
    // Empties the queue for the next test. A WM_QUIT left over from a started updater is swallowed
    // here and would otherwise set that test's quit_.
    updatertest::DrainMessages();
  }
  // The pump sets quit_ but does not clear it, so a test that looks for a second quit has to reset
  // it by hand.
  bool PumpUntil(const std::function<bool()>& done, int ms = 20000) {
    return updatertest::PumpUntil(done, std::chrono::milliseconds(ms), &quit_);
  }
  // The window must really be a WindowImplBase and the control must exist, since neither the cast
  // nor the lookup is checked.
  std::wstring Text(CWindowWnd& w, const wchar_t* name) {
    return static_cast<WindowImplBase&>(w).GetPaintManager().FindControl(name)->GetText().GetData();
  }
  // Raises the click notification directly, without mouse input or coordinates. The tests read its
  // effect as soon as this returns.
  void Click(WindowImplBase& w, const wchar_t* name) { w.GetPaintManager().SendNotify(w.GetPaintManager().FindControl(name), L"click"); }
  // The cases below use two of the pages: 0 carries the message in tiptext1, 2 offers the new
  // version.
  int Page() {
    return static_cast<CTabLayoutUI*>(dialog_.GetPaintManager().FindControl(L"WizardTab")->GetInterface(L"TabLayout"))->GetCurSel();
  }
  // The check as "Menu_Update" runs it, up to its reply.
  void Check(HttpReply reply) {
    // The reply has to be in place before the message starts the check.
    server_.Set(kStudentCheck, std::move(reply));
    dialog_.ShowBlocking();
    // A test may run several checks, so the wait below looks for a request beyond those already
    // counted.
    const std::size_t before = server_.RequestCount(kStudentCheck);
    ::SendMessageW(dialog_.GetHWND(), WM_CLASS_CHECK_UPDATE, 0, 0);
    // Has to be read before messages are pumped, as the reply replaces this text.
    EXPECT_EQ(ClassUpdateDlg::kChecking, Text(dialog_, L"tiptext1"));
    // The request alone is not enough, since the server sees it before the dialog has handled the
    // reply. The page is tested as well because tiptext1 need not change when page 2 comes up. A
    // failed assertion leaves this helper only; the calling test goes on.
    ASSERT_TRUE(PumpUntil([&] {
      return server_.RequestCount(kStudentCheck) > before && (Page() == 2 || Text(dialog_, L"tiptext1") != ClassUpdateDlg::kChecking);
    }));
  }
  // The picture is for looking at; whether saving worked does not affect the test.
  void SavePicture(WindowImplBase& w, const char* name) {
    w.GetPaintManager().SaveToPng(CDuiString::FromUtf8((std::string(UPDATER_TEST_OUTPUT_DIR) + name).c_str()));
  }

  // Declared before the dialogs and so destroyed after them: the server stays up as long as a
  // dialog could still ask it.
  vekotest::LoopbackHttpServer server_;
  HWND owner_ = nullptr;
  ClassUpdateDlg dialog_;
  ClassUpdateTipDlg tip_;
  bool quit_ = false;
};

// There are four slots. One or two notes leave the first slot empty, so "a&&b" fills the second
// and third; with three or more the first slot is used too.
TEST(ClientUpdateNotesTest, SplitsAtDoubleAmpersands) {
  using Lines = std::array<std::wstring, 4>;
  EXPECT_EQ((Lines{L"", L"only", L"", L""}), ClassUpdateDlg::SplitNotes(L"only"));
  EXPECT_EQ((Lines{L"", L"a", L"b", L""}), ClassUpdateDlg::SplitNotes(L"a&&b"));
  EXPECT_EQ((Lines{L"a", L"b", L"c", L""}), ClassUpdateDlg::SplitNotes(L"a&&b&&c"));
  EXPECT_EQ((Lines{L"a", L"b", L"c", L"d"}), ClassUpdateDlg::SplitNotes(L"a&&b&&c&&d"));
  // Notes beyond the fourth join the last slot, separated by spaces.
  EXPECT_EQ((Lines{L"a", L"b", L"c", L"d e f"}), ClassUpdateDlg::SplitNotes(L"a&&b&&c&&d&&e&&f"));
  EXPECT_EQ((Lines{L"", L"&&a&&b", L"", L""}), ClassUpdateDlg::SplitNotes(L"&&a&&b")) << "a leading && counts none";
  EXPECT_EQ((Lines{L"", L"", L"", L""}), ClassUpdateDlg::SplitNotes(L""));
}

TEST_F(ClientUpdateDialogsTest, EachReplyEndsOnItsOwnPageAndText) {
  const std::string url = server_.Url("/updates/VekoClient-1.0.3.3.tar.xz");
  struct Case {
    const char* what;
    HttpReply reply;
    int page;
    const wchar_t* text;
  } cases[] = {
      {"newer, compared as numbers", HttpReply::Ok(Offer("1010", url)), 2, nullptr},
      {"older", HttpReply::Ok(Offer("1", url)), 0, ClassUpdateDlg::kUpToDate},
      {"the own version", HttpReply::Ok(Offer("1001", url)), 0, ClassUpdateDlg::kUpToDate},
      {"another code", HttpReply::Ok(R"({"code":"0"})"), 0, ClassUpdateDlg::kUpToDate},
      {"no reply", HttpReply::Drop(), 0, ClassUpdateDlg::kCheckFailed},
      {"not JSON", HttpReply::Ok("<html>busy</html>"), 0, ClassUpdateDlg::kCheckFailed},
      {"code 1 without a record", HttpReply::Ok(R"({"code":"1"})"), 0, ClassUpdateDlg::kCheckFailed},
      {"a URL with a comma", HttpReply::Ok(Offer("1010", url + ",9.9.9.9")), 0, ClassUpdateDlg::kCheckFailed},
  };
  // The table is built around this number: "1001" equals it, "1010" lies above and "1" below. With
  // another version the rows would fail for reasons that have nothing to do with the replies.
  ASSERT_EQ(L"1.0.0.1", std::wstring(GetProgramVersion().GetString())) << "the cases assume the build's version";
  // Not const, because the reply is moved out of the case.
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The dialog is the same for all cases. The first one ends on page 2, so the second also
    // proves that the dialog returns to page 0.
    Check(std::move(c.reply));
    EXPECT_EQ(c.page, Page());
    EXPECT_EQ(c.page == 2, dialog_.UpdateAvailable());
    // A null text means that the row makes no claim about tiptext1.
    if (c.text) {
      EXPECT_EQ(c.text, Text(dialog_, L"tiptext1"));
    }
    EXPECT_EQ(L"当前版本1.0.0.1", Text(dialog_, L"versiontext1"));
  }
  // Three notes fill the first three lines and leave the fourth empty.
  Check(HttpReply::Ok(Offer("1033", url, 0, "更快的视频&&更稳的声音&&新的表情")));
  EXPECT_EQ(2, Page());
  EXPECT_EQ(L"升级版本到1.0.3.3", Text(dialog_, L"newversiontext"));
  EXPECT_EQ(L"更快的视频", Text(dialog_, L"newversiontext1"));
  EXPECT_EQ(L"新的表情", Text(dialog_, L"newversiontext3"));
  EXPECT_EQ(L"", Text(dialog_, L"newversiontext4"));
  // The shared offer holds the dotted form, not the digits of the reply.
  EXPECT_EQ(L"1.0.3.3", std::wstring(g_userManager.GetUpdateOffer().version.GetString()));
  SavePicture(dialog_, "client_update_new_version.png");
}

TEST_F(ClientUpdateDialogsTest, StartsTheUpdaterWithOneArgumentAndQuitsOrStaysAndSaysWhy) {
  const std::string url = server_.Url("/updates/VekoClient-1.0.3.3.tar.xz");
  Check(HttpReply::Ok(Offer("1033", url)));
  Click(dialog_, L"newUpdateBtn");
  ASSERT_TRUE(WaitForFile(Folder() + "updater-args"));
  // The leading 1 is the argument count, so URL and version arrived as one argument joined by a
  // comma.
  EXPECT_EQ("1\n" + url + ",1.0.3.3\n", ReadFile(Folder() + "updater-args"));
  EXPECT_TRUE(PumpUntil([&] { return quit_; }, 2000)) << "the client ends once the updater runs";

  // Cleared by hand so that the second half can show that no further quit arrives.
  quit_ = false;
  InstallFakeUpdater(false);
  Check(HttpReply::Ok(Offer("1033", url)));
  Click(dialog_, L"newUpdateBtn");
  EXPECT_EQ(ClassUpdateDlg::kStartFailed, Text(dialog_, L"tiptext1"));
  EXPECT_EQ(0, Page());
  EXPECT_TRUE(::IsWindowVisible(dialog_.GetHWND()));
  // The condition never holds, so this pumps for the full 200 ms and gives a late WM_QUIT time to
  // show up.
  PumpUntil([] { return false; }, 200);
  EXPECT_FALSE(quit_) << "the client stays when the updater did not start";
  SavePicture(dialog_, "client_update_start_failed.png");
  // Closing the failure message must also enable the owner again.
  Click(dialog_, L"UpdateBtn");
  EXPECT_FALSE(::IsWindowVisible(dialog_.GetHWND()));
  EXPECT_TRUE(::IsWindowEnabled(owner_));
}

TEST_F(ClientUpdateDialogsTest, TheForcedPathShowsTheDialogWhenTheStartFails) {
  // Fills the shared offer directly, without a check: the message handler works from whatever
  // offer is stored there.
  CUserManager::UpdateOffer offer;
  offer.url = WidenString(server_.Url("/u/VekoClient-1.0.3.3.tar.xz")).c_str();
  offer.version = L"1.0.3.3";
  offer.forced = 1;
  g_userManager.SetUpdateOffer(offer);
  ::SendMessageW(dialog_.GetHWND(), WM_CLASS_START_UPDATER, 0, 0);
  ASSERT_TRUE(WaitForFile(Folder() + "updater-args"));
  EXPECT_FALSE(::IsWindowVisible(dialog_.GetHWND()));

  // Also deletes the arguments written by the first start.
  InstallFakeUpdater(false);
  ::SendMessageW(dialog_.GetHWND(), WM_CLASS_START_UPDATER, 0, 0);
  EXPECT_TRUE(::IsWindowVisible(dialog_.GetHWND()));
  EXPECT_EQ(ClassUpdateDlg::kStartFailed, Text(dialog_, L"tiptext1"));
  EXPECT_FALSE(::IsWindowEnabled(owner_)) << "shown as a blocking popup";

  // An offer the client must not hand over starts nothing.
  InstallFakeUpdater(true);
  // An http address on another host, a file URL, and a URL with a comma, which would blur the
  // border between URL and version in the single argument.
  for (const wchar_t* bad : {L"http://updates.example.com/p", L"file:///tmp/p", L"https://u/p,1.0.0.1"}) {
    offer.url = bad;
    g_userManager.SetUpdateOffer(offer);
    EXPECT_FALSE(dialog_.StartUpdater()) << bad;
  }
  // The URL is acceptable now, so the refusal can only be due to the version, which equals the
  // client's own.
  offer.url = L"https://u/p";
  offer.version = L"1.0.0.1";
  g_userManager.SetUpdateOffer(offer);
  EXPECT_FALSE(dialog_.StartUpdater()) << "not above the own version";
  // Leaves a wrongly started updater some time to write its file before its absence is checked.
  PumpUntil([] { return false; }, 200);
  EXPECT_FALSE(fs::exists(Folder() + "updater-args"));
}

TEST_F(ClientUpdateDialogsTest, ProgressHundredHandsTheClassroomWindowBack) {
  dialog_.ShowBlocking();
  ASSERT_FALSE(::IsWindowEnabled(owner_));
  // Sent in rising order; the text checked below belongs to the last value, 99.
  for (int percent : {12, 50, 99}) ::SendMessageW(dialog_.GetHWND(), WM_CLASS_UPDATE_PROGRESS, percent, 0);
  EXPECT_TRUE(dialog_.Downloading());
  EXPECT_EQ(L"99%", Text(dialog_, L"downloadvalue"));
  ::SendMessageW(dialog_.GetHWND(), WM_CLASS_CHECK_UPDATE, 0, 0);
  // The server is new for each test, so zero means that no check was made at all.
  EXPECT_EQ(0u, server_.RequestCount(kStudentCheck)) << "no check while downloading";
  ::SendMessageW(dialog_.GetHWND(), WM_CLASS_UPDATE_PROGRESS, 100, 0);
  EXPECT_FALSE(::IsWindowVisible(dialog_.GetHWND()));
  EXPECT_TRUE(::IsWindowEnabled(owner_));
}

TEST_F(ClientUpdateDialogsTest, TheTipWritesItsCheckBoxAtEachToggleAndStartsTheUpdateOnYes) {
  const std::wstring ini = WidenString(Folder()) + L"config/derviceconfig.ini";
  CUserManager::UpdateOffer offer;
  offer.url = WidenString(server_.Url("/u/VekoClient-1.0.3.3.tar.xz")).c_str();
  offer.version = L"1.0.3.3";
  g_userManager.SetUpdateOffer(offer);
  ::PostMessageW(tip_.GetHWND(), WM_CLASS_SHOW_UPDATE_TIP, reinterpret_cast<WPARAM>(dialog_.GetHWND()), 0);
  // The message was posted, so the tip appears only once the queue is pumped.
  ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(tip_.GetHWND()); }));
  EXPECT_FALSE(::IsWindowEnabled(owner_));
  EXPECT_EQ(L"发现新版本，是否更新？", Text(tip_, L"btnTipText"));
  Click(tip_, L"btnNoTipUpdate");
  EXPECT_TRUE(tip_.NoTipChecked());
  // The default is the opposite of the expected value here and at the second toggle, so a missing
  // key would fail both times.
  EXPECT_EQ(1u, ::GetPrivateProfileIntW(L"Config", L"autoupdatetip", 0, ini.c_str()));
  EXPECT_TRUE(ClassUpdateTipDlg::IsDeclined(L"1.0.3.3"));
  // The refusal holds for the offered version and does not silence a later one.
  EXPECT_FALSE(ClassUpdateTipDlg::IsDeclined(L"1.0.3.4"));
  SavePicture(tip_, "client_update_tip_checked.png");
  Click(tip_, L"btnNoTipUpdate");
  EXPECT_EQ(0u, ::GetPrivateProfileIntW(L"Config", L"autoupdatetip", 1, ini.c_str()));
  EXPECT_FALSE(ClassUpdateTipDlg::IsDeclined(L"1.0.3.3"));
  // The tip starts the update through the dialog whose handle came with the show message.
  Click(tip_, L"btnOK");
  EXPECT_FALSE(::IsWindowVisible(tip_.GetHWND()));
  ASSERT_TRUE(WaitForFile(Folder() + "updater-args"));
  EXPECT_NE(std::string::npos, ReadFile(Folder() + "updater-args").find(",1.0.3.3"));

  // Another blocking popup holds the classroom window: the tip waits.
  ::ShowWindow(tip_.GetHWND(), SW_HIDE);
  ::EnableWindow(owner_, FALSE);
  ::SendMessageW(tip_.GetHWND(), WM_CLASS_SHOW_UPDATE_TIP, reinterpret_cast<WPARAM>(dialog_.GetHWND()), 0);
  EXPECT_FALSE(::IsWindowVisible(tip_.GetHWND()));
  ::EnableWindow(owner_, TRUE);
}

// The start-up check on a real classroom window.
class StartupUpdateCheckTest : public mainwindowtest::MainWindowTest {
 protected:
  void SetUp() override {
    fs::copy_file(std::string(UPDATER_TEST_BUILD_DIR) + "bin/ZIPRES-101.zip", Folder() + "ZIPRES-101.zip",
                  fs::copy_options::overwrite_existing);
    // Both files are written before a test opens the window, whose start-up check depends on them.
    // The empty one removes a refusal left by an earlier test.
    WriteFile(Folder() + "config/config.ini", "[Config]\nUpdateUrl=" + server_.BaseUrl() + "\n");
    WriteFile(Folder() + "config/derviceconfig.ini", "");
    InstallFakeUpdater(true);
    g_userManager.SetUpdateOffer({});
  }
  bool PumpUntil(const std::function<bool()>& done, int ms = 20000) {
    return updatertest::PumpUntil(done, std::chrono::milliseconds(ms));
  }
  bool CheckEnded() {
    // Both halves are needed: a thread that has not started yet is not running either, and the
    // request arrives before the reply has been handled. The count is not reset, so this suits the
    // first check of a test only.
    return PumpUntil([&] { return server_.RequestCount(kStudentCheck) > 0 && !g_classroomThreads.IsRunning("update-check"); });
  }
  vekotest::LoopbackHttpServer server_;
};

TEST_F(StartupUpdateCheckTest, ANewerVersionShowsTheTipOnTheMainThread) {
  // Set before the window opens, because opening it starts the check.
  server_.Set(kStudentCheck, HttpReply::Ok(Offer("1033", server_.Url("/u/p.tar.xz"))));
  CMainWindow* window = Open(3);
  ASSERT_NE(nullptr, window);
  ::ShowWindow(window->GetHWND(), SW_SHOW);  // as the client's entry shows it before its loop
  ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(window->m_classUpdateTipDlg.GetHWND()); }));
  EXPECT_FALSE(::IsWindowEnabled(window->GetHWND()));
  EXPECT_FALSE(window->m_updateTipDeclined);
  EXPECT_EQ(L"1.0.3.3", std::wstring(g_userManager.GetUpdateOffer().version.GetString()));
  // An offer that is not forced must wait for the user's answer.
  EXPECT_FALSE(fs::exists(Folder() + "updater-args"));
}

TEST_F(StartupUpdateCheckTest, ADeclinedVersionShowsNothingAndAForcedOneStartsTheUpdater) {
  // The refused version is the one offered next, 1033 being 1.0.3.3.
  WriteFile(Folder() + "config/derviceconfig.ini", "[Config]\nautoupdatetip=1\ntipversion=1.0.3.3\n");
  server_.Set(kStudentCheck, HttpReply::Ok(Offer("1033", server_.Url("/u/p.tar.xz"))));
  CMainWindow* window = Open(3);
  ASSERT_NE(nullptr, window);
  ASSERT_TRUE(CheckEnded());
  // The check may have left messages for this thread. They must be handled before the absence of
  // the tip means anything.
  Drain();
  EXPECT_TRUE(window->m_updateTipDeclined);
  EXPECT_FALSE(::IsWindowVisible(window->m_classUpdateTipDlg.GetHWND()));
  // Called by hand to close the first window before a second one opens. The test framework calls
  // it again at the end, so it has to bear running twice.
  TearDown();

  server_.Set(kStudentCheck, HttpReply::Ok(Offer("1034", server_.Url("/u/p.tar.xz"), 1)));
  window = Open(3);
  ASSERT_NE(nullptr, window);
  // Pumps instead of using WaitForFile, since the start depends on messages that this thread has
  // to dispatch.
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(Folder() + "updater-args"); }));
  EXPECT_NE(std::string::npos, ReadFile(Folder() + "updater-args").find("/u/p.tar.xz,1.0.3.4"));
  EXPECT_FALSE(::IsWindowVisible(window->m_classUpdateTipDlg.GetHWND()));
}

}  // namespace
