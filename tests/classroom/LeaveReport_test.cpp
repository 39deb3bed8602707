// The student's leave report: sent only for a student who entered a lesson, keyed on the own
// identifier, its values percent-encoded, bounded in time against a silent back office, its reply
// logged at most 2 KB.
#include <chrono>

#include "classroom/LeaveReport.h"
#include "tests/classroom/MainWindowFixture.h"
#include "tests/fixtures/LoopbackHttpServer.h"

using mainwindowtest::MainWindowTest;
using namespace std::chrono_literals;

// Checks the leave report from its string helpers up to a real window exit. The first tests call
// the URL builder and the log cutter directly; the fixture's tests open a window with Enter, which
// also sets the global identifier, group and report address, and end it with Leave, after which
// the loopback server's requests and the log are read. Those settings are globals, so TearDown
// puts the group and address back to their defaults for the tests that follow.
TEST(LeaveReport, UrlFromTheOwnIdentifier) {
  // An empty url means no report. Only an identifier that starts with "s_" gives one, and the
  // prefix is dropped: "s_1001" becomes studentId=1001, while "vk_s_42" has it in the wrong place.
  struct {
    const char* identifier;
    const char* group;
    const char* url;
  } cases[] = {
      {"s_1001", "@TGS#2VEKODEMO", "http://h/state?studentId=1001&roomId=%40TGS%232VEKODEMO&flag=0"},
      {"vk_s_42", "g1", ""},
      {"s_a&b=c d", "g/1?x", "http://h/state?studentId=a%26b%3Dc%20d&roomId=g%2F1%3Fx&flag=0"},
      {"s_小明", "g", "http://h/state?studentId=%E5%B0%8F%E6%98%8E&roomId=g&flag=0"},
      {"t_7", "g", ""},
      {"1001", "g", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.url, LeaveReportUrl("http://h/state", c.identifier, c.group)) << c.identifier;
}

TEST(LeaveReport, LogsAtMost2KbOfTheReplyAndNoBrokenCharacter) {
  EXPECT_EQ("ok", ReplyForLog("ok"));
  EXPECT_EQ(2048u, ReplyForLog(std::string(5000, 'x')).size());
  // "中" is three bytes: a cut inside it steps back to before it.
  const std::string text = std::string(2047, 'x') + "中";
  // The text is 2047 + 3 = 2050 bytes, so a plain cut at 2048 would keep one byte of the
  // character; the result is 2047 bytes instead.
  EXPECT_EQ(std::string(2047, 'x'), ReplyForLog(text));
}

class LeaveReportTest : public MainWindowTest {
 protected:
  void Enter(int role, const wchar_t* identifier) {
    // ASSERT_NE returns from Enter when the window does not open, before any global is changed.
    ASSERT_NE(Open(role), nullptr);
    LoginInfo login;
    login[LoginInfo::kIdentifier] = identifier;
    g_userManager.SetLoginInfo(login);
    g_userManager.SetGroupId("room#1");
    g_sendStateUrl = WidenString(server_.Url("/api/dealLeatureRoomToPC"));
  }
  // The window goes as it does after the message loop.
  void Leave() {
    g_classroomThreads.StopAll(5s);
    window_.reset();
  }
  void TearDown() override {
    g_userManager.SetGroupId(VEKO_DEFAULT_GROUP_ID);
    g_sendStateUrl = VEKO_DEFAULT_SEND_STATE_URL;
    MainWindowTest::TearDown();
  }
  vekotest::LoopbackHttpServer server_;
};

TEST_F(LeaveReportTest, AStudentReportsLeavingTheRoom) {
  server_.Set("/api/dealLeatureRoomToPC", vekotest::HttpReply::Ok(std::string(3000, 'r')));
  Enter(3, L"s_1001");
  // Log lines from before this point, such as those of earlier tests, must not satisfy the checks
  // below.
  const std::size_t logMark = mainwindowtest::OwnLogLines().size();
  Leave();
  ASSERT_EQ(1u, server_.RequestCount("/api/dealLeatureRoomToPC?studentId=1001&roomId=room%231&flag=0"));
  EXPECT_EQ("POST", server_.Requests().front().method);
  const auto log = mainwindowtest::OwnLogLines();
  EXPECT_TRUE(mainwindowtest::LogHas(log, "studentId=1001&roomId=room%231&flag=0", logMark));
  // Together with the next check this pins the limit: of the 3000 bytes sent, a run of 2048 is
  // logged and one of 2049 is not.
  EXPECT_TRUE(mainwindowtest::LogHas(log, std::string(2048, 'r'), logMark));
  EXPECT_FALSE(mainwindowtest::LogHas(log, std::string(2049, 'r'), logMark));
}

TEST_F(LeaveReportTest, NoReportWithoutALessonOrForOtherRoles) {
  // Three separate reasons for silence: an empty identifier, a role other than student, and a
  // student role whose identifier lacks the "s_" prefix.
  Enter(3, L"");
  Leave();
  Enter(1, L"s_1001");
  Leave();
  Enter(3, L"t_1001");
  Leave();
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(LeaveReportTest, ASilentBackOfficeHoldsTheExitAtMostFiveSeconds) {
  server_.Set("/api/dealLeatureRoomToPC", vekotest::HttpReply::NeverAnswer());
  Enter(3, L"s_1001");
  const auto begin = std::chrono::steady_clock::now();
  Leave();
  const auto took = std::chrono::steady_clock::now() - begin;
  // The lower bound proves that the exit really waited for an answer; without it, a report that
  // was never sent would pass too. The upper bound leaves room for the rest of the shutdown.
  EXPECT_GE(took, 4500ms);
  EXPECT_LT(took, 8s);
}
