// The teacher's class begin and end question on a classroom window, the attendance going to a
// loopback back office.
#include <string>

#include "app/Globals.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/IClassroomHost.h"
#include "platform/win32/Utf8.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/fixtures/LoopbackHttpServer.h"

namespace {

using dialogtest::Click;
using dialogtest::Find;
using dialogtest::TakeQueuedMessages;

// Native("beginclass") gives {"data":{"type":"beginclass","userid":""},"type":"native"} and a line
// feed. The tests compare whole strings, so key order, spacing and that last character count. The
// line feed sits in an ordinary literal because a raw one would keep the backslash.
std::string Native(const char* command) {
  return std::string(R"({"data":{"type":")") + command + R"(","userid":""},"type":"native"})" + "\n";
}

class ClassPhaseDialogTest : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    window_ = OpenClassroom(1);
    ASSERT_NE(window_, nullptr);
    // The address has to be in place before a class begins, since the begin starts the attendance
    // request.
    g_studentUrl = Utf8::ToWide(server_.BaseUrl());
    server_.Set("/main/signList", vekotest::HttpReply::Ok(R"({"code":"1"})"));
    // This number comes back as lid=7 in the posted form.
    g_userManager.SetLectureId(7);
  }
  void TearDown() override {
    // The worker is stopped before the window and the server go away. Fifteen seconds leave room
    // for a request that is held for ten.
    g_classroomThreads.Stop("sign-list", std::chrono::seconds(15));
    dialogtest::DialogTest::TearDown();
  }

  CClassTipDlg& Dialog() { return window_->m_classTipDlg; }
  void Ok() { Click(Find(Dialog(), L"btnOK")); }
  // The text is copied at once, so the result stays valid when the control's text changes later.
  std::wstring TipText() { return static_cast<const wchar_t*>(Find(Dialog(), L"btnTipText")->GetText()); }

  vekotest::LoopbackHttpServer server_;
  CMainWindow* window_ = nullptr;
};

TEST_F(ClassPhaseDialogTest, WhileTheLoginRunsTheClassCannotBeginAndTheQuestionStays) {
  // The disabled return button is what tells the dialog that the login is still running.
  window_->Ui().btnReturnMain->SetEnabled(false);
  window_->OnClassClick();
  Ok();
  EXPECT_EQ(g_classState, 0);
  EXPECT_TRUE(::IsWindowVisible(Dialog().GetHWND()));
  // The question blocks the classroom window while it is open, so closing it must enable the
  // window again, as checked after the cancel.
  EXPECT_FALSE(::IsWindowEnabled(window_->GetHWND()));
  EXPECT_TRUE(TakeQueuedMessages().empty());
  Click(Find(Dialog(), L"btnCancle"));
  EXPECT_FALSE(::IsWindowVisible(Dialog().GetHWND()));
  EXPECT_TRUE(::IsWindowEnabled(window_->GetHWND()));
}

TEST_F(ClassPhaseDialogTest, BeginThenEndMoveThePhaseTellTheClassAndSendTheAttendance) {
  window_->OnClassClick();
  Ok();
  EXPECT_EQ(g_classState, 1);
  EXPECT_TRUE(window_->m_classBegun);
  // Taking the messages also empties the queue, which is why the end of the class below expects
  // endclass alone.
  EXPECT_EQ(TakeQueuedMessages(), std::vector<std::string>{Native("beginclass")});
  EXPECT_EQ(static_cast<const wchar_t*>(window_->Ui().btnClass->GetText()), std::wstring(L"下课"));
  EXPECT_EQ(static_cast<const wchar_t*>(window_->Ui().Class->GetText()), std::wstring(L"正在上课"));
  EXPECT_TRUE(window_->Ui().btnAutoSpeak->IsEnabled());
  EXPECT_TRUE(window_->m_mixerDlg.m_micEnabled);
  // The text for the next question is already set when the dialog closes.
  EXPECT_EQ(TipText(), L"确定要下课了？");
  EXPECT_FALSE(::IsWindowVisible(Dialog().GetHWND()));
  EXPECT_TRUE(::IsWindowEnabled(window_->GetHWND()));
  // The member table holds nobody but the teacher yet: the form ends right after "ids=".
  ASSERT_TRUE(server_.WaitForRequests(1, std::chrono::seconds(15)));
  EXPECT_EQ(server_.Requests()[0].method, "POST");
  EXPECT_EQ(server_.Requests()[0].body, "lid=7&ids=");

  window_->OnClassClick();
  Ok();
  EXPECT_EQ(g_classState, 2);
  EXPECT_EQ(TakeQueuedMessages(), std::vector<std::string>{Native("endclass")});
  EXPECT_EQ(static_cast<const wchar_t*>(window_->Ui().btnClass->GetText()), std::wstring(L"已下课"));
  EXPECT_FALSE(window_->Ui().ClassLayout->IsVisible());
  EXPECT_FALSE(window_->Ui().btnCloseCamera->IsVisible());
  EXPECT_FALSE(window_->m_mixerDlg.m_micEnabled);
  EXPECT_EQ(TipText(), L"本次讲课已经下课了！");

  // Over is over: the question only closes.
  window_->OnClassClick();
  Ok();
  EXPECT_EQ(g_classState, 2);
  EXPECT_TRUE(TakeQueuedMessages().empty());
  EXPECT_FALSE(::IsWindowVisible(Dialog().GetHWND()));
}

TEST_F(ClassPhaseDialogTest, EndingWithRaiseHandOpenBansItBeforeTheEnd) {
  IClassroomHost& host = *window_;
  host.SetRaiseHandMode(true);
  // Without the class control the mode reads back as off, and the test is skipped instead of
  // failing.
  if (!host.RaiseHandMode()) GTEST_SKIP() << "the raise-hand mode comes with the class control";
  // Setting the state directly makes OK take the ending path with no beginclass in the queue.
  g_classState = 1;
  window_->OnClassClick();
  Ok();
  EXPECT_EQ(TakeQueuedMessages(), (std::vector<std::string>{Native("banraisehand"), Native("endclass")}));
  EXPECT_FALSE(host.RaiseHandMode());
}

TEST_F(ClassPhaseDialogTest, ASilentBackOfficeHoldsTheAttendanceWorkerForTenSecondsAtMost) {
  // The lambda is called on the spot, and its reply replaces the one from SetUp before the worker
  // starts.
  server_.Set("/main/signList", [] {
    vekotest::HttpReply reply;
    reply.mode = vekotest::HttpReply::Mode::kNeverAnswer;
    return reply;
  }());
  // The clock starts before the click, so a request made on the window's own thread would break
  // the two-second limit.
  const auto start = std::chrono::steady_clock::now();
  window_->OnClassClick();
  Ok();
  // The window goes on at once; the request is the worker's.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(g_classState, 1);
  // Messages keep being handled during the wait, and the exit code is read once the worker has
  // ended. Twenty seconds leave a margin over the ten it may be held.
  ASSERT_TRUE(PumpUntil([] { return !g_classroomThreads.IsRunning("sign-list"); }, std::chrono::seconds(20)));
  EXPECT_EQ(g_classroomThreads.ExitCode("sign-list"), 1);
  EXPECT_TRUE(mainwindowtest::LogHas(mainwindowtest::OwnLogLines(), "the attendance was not sent (no reply)"));
}

}  // namespace
