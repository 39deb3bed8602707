// The rules of the class dialogs that need no window: the attendance form, the leave
// confirmation, the before-class cover, the level bars, the spinner, the speed texts, the course
// link check and the speaker switch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "classroom/WindowMessages.h"
#include "dialogs/CClassTipDlg.h"
#include "dialogs/CDerviceManageDlg.h"
#include "dialogs/CMixerDlg.h"
#include "dialogs/CWlanSpeedDlg.h"
#include "dialogs/ClassBeforeOverDlg.h"
#include "dialogs/ClassLoginWaitDlg.h"
#include "dialogs/ClassNewClassRecvDlg.h"
#include "dialogs/ClassOverOrBeforeDlg.h"
#include "media/im/UserManager.h"

namespace {

// Commas inside an id become %2C, so a bare comma can only end an id: "d,e" is sent as "d%2Ce,".
// An empty list still sends the ids key with no value.
TEST(SignListTest, FormEncodesEveryIdAndEndsEachWithAComma) {
  struct Case {
    std::vector<std::string> ids;
    std::string body;
  };
  const std::vector<Case> cases = {
      {{}, "lid=42&ids="},
      {{"s_1"}, "lid=42&ids=s_1,"},
      {{"s_1", "s_2"}, "lid=42&ids=s_1,s_2,"},
      {{"a&b=c", "d,e", "王"}, "lid=42&ids=a%26b%3Dc,d%2Ce,%E7%8E%8B,"},
  };
  for (const Case& c : cases) EXPECT_EQ(CClassTipDlg::SignListBody(42, c.ids), c.body);
}

TEST(SignListTest, LeavesOutTheTeacherAndTheListedAssistants) {
  // The user manager is global, so the ids set here are cleared at the end. An ASSERT that left
  // the test early would skip that.
  g_userManager.SetTeacherId(L"t_9");
  g_userManager.SetListedIds({L"a_1"});
  EXPECT_EQ(CClassTipDlg::SignListIds({"t_9", "s_1", "a_1", "s_2"}), (std::vector<std::string>{"s_1", "s_2"}));
  EXPECT_TRUE(CClassTipDlg::SignListIds({"t_9", "a_1"}).empty());
  g_userManager.SetTeacherId(L"");
  g_userManager.SetListedIds({});
}

TEST(LeaveConfirmationTest, SendsTheQuitOfTheRoleOnlyWhenTheActionMayRunNow) {
  struct Case {
    int action;
    bool loginFinished;
    int role;
    UINT message;
  };
  // Actions 1 and 2 need a finished login, action 3 runs without one, and 0 and 4 send nothing.
  // Role 3 quits as a student; roles 1 and 2 both send the teacher's message.
  const Case cases[] = {
      {1, true, 3, WM_CLASS_STUDENT_QUIT}, {1, true, 1, WM_CLASS_TEACHER_QUIT}, {2, true, 2, WM_CLASS_TEACHER_QUIT},
      {1, false, 3, 0},                    {2, false, 1, 0},                    {3, false, 3, WM_CLASS_STUDENT_QUIT},
      {3, true, 1, WM_CLASS_TEACHER_QUIT}, {0, true, 3, 0},                     {4, true, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassOverOrBeforeDlg::LeaveMessageFor(c.action, c.loginFinished, c.role), c.message)
        << "action " << c.action << " login finished " << c.loginFinished << " role " << c.role;
}

TEST(BeforeClassCoverTest, FollowsTheClassroomAndThePhase) {
  struct Case {
    int uiState, classState;
    bool suppressed;
    bool shown;
    int page;
  };
  // The cover belongs to UI state 2 and to class states 0 and 1, whose number is also the page.
  // Suppressing hides it but keeps the page, so {2, 1, true} gives page 1, not shown; where no
  // cover applies the page is -1.
  const Case cases[] = {
      {2, 0, false, true, 0}, {2, 1, false, true, 1}, {2, 2, false, false, -1},
      {1, 0, false, false, -1}, {1, 1, false, false, -1}, {2, 0, true, false, 0}, {2, 1, true, false, 1},
  };
  for (const Case& c : cases) {
    const ClassBeforeOverDlg::Look look = ClassBeforeOverDlg::LookFor(c.uiState, c.classState, c.suppressed);
    EXPECT_EQ(look.shown, c.shown) << c.uiState << "/" << c.classState << "/" << c.suppressed;
    EXPECT_EQ(look.page, c.page) << c.uiState << "/" << c.classState << "/" << c.suppressed;
  }
}

TEST(LevelBarsTest, LightOneBarPerTenAndTheFirstAlways) {
  auto lit = [](int level) {
    int count = 0;
    for (int bar = 0; bar < CDerviceManageDlg::kLevelBars; ++bar) count += CDerviceManageDlg::IsBarLit(bar, level);
    return count;
  };
  // The steps lie at full tens: 9 still lights one bar, 10 lights the second. Level 0 keeps the
  // first bar lit.
  EXPECT_EQ(lit(0), 1);
  EXPECT_EQ(lit(9), 1);
  EXPECT_EQ(lit(10), 2);
  EXPECT_EQ(lit(55), 6);
  EXPECT_EQ(lit(110), 11);
}

TEST(LoginSpinnerTest, RunsFromOneToEightAndStartsOver) {
  std::vector<int> pictures;
  // Each result is fed back as the next counter. The start value 0 is no picture and leads to 1,
  // and 8 leads back to 1.
  for (int counter = 0, i = 0; i < 10; ++i) pictures.push_back(counter = ClassLoginWaitDlg::NextSpinnerPicture(counter));
  EXPECT_EQ(pictures, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2}));
}

TEST(SpeedTextTest, ShowsKilobytesWithOneDecimalAndDashesForNoMeasure) {
  EXPECT_EQ(CWlanSpeedDlg::SpeedText(1024.0), L"1024.0KB/s");
  EXPECT_EQ(CWlanSpeedDlg::SpeedText(0.0), L"0.0KB/s");
  // 0.04 rounds down to 0.0 and is still a measured speed; only NaN stands for no measure and
  // gives dashes.
  EXPECT_EQ(CWlanSpeedDlg::SpeedText(0.04), L"0.0KB/s");
  EXPECT_EQ(CWlanSpeedDlg::SpeedText(std::numeric_limits<double>::quiet_NaN()), L"--");
}

TEST(CourseLinkTest, OnlyWebPagesOpen) {
  // The scheme is compared without regard to case.
  for (const char* url : {"http://school.example/course/1", "https://school.example/c?id=2", "HTTPS://A.B/"})
    EXPECT_TRUE(ClassNewClassRecvDlg::IsWebUrl(url)) << url;
  // A scheme with nothing behind it is refused, and so is a leading space, since the text is not
  // trimmed before the check.
  for (const char* url : {"", "http://", "file:///etc/passwd", "javascript:alert(1)", "ftp://a/b", "spotify:x", " http://a"})
    EXPECT_FALSE(ClassNewClassRecvDlg::IsWebUrl(url)) << url;
}

TEST(MixerSpeakerTest, TheSwitchFollowsOnlyResultsThatLeaveTheSpeakerAsAsked) {
  // Result 1 counts as success along with 0, so a plain test for zero would be too strict here.
  EXPECT_TRUE(CMixerDlg::SpeakerSwitchTook(0));
  EXPECT_TRUE(CMixerDlg::SpeakerSwitchTook(1));  // no context yet: the room entry applies the wish
  EXPECT_FALSE(CMixerDlg::SpeakerSwitchTook(1301));
  EXPECT_FALSE(CMixerDlg::SpeakerSwitchTook(-5));
}

}  // namespace
