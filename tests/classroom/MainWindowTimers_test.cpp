// The classroom window's timer ticks: the countdown and class clocks with their label, the chat
// input's growth, the end of F2 speaking (with the F2 count the video view gives the window), the
// speed texts, the teacher count by role, the music blink and the recording clock; and that no
// timer of the window survives its teardown.
#include "classroom/ClassTimeText.h"
#include "classroom/MainWindowTimerIds.h"
#include "classroom/WindowMessages.h"
#include "media/av/UnlinkedClassroom.h"
#include "tests/classroom/MainWindowFixture.h"

using mainwindowtest::MainWindowTest;
namespace timer = MainWindowTimer;

// Positive values are seconds until the start, negative ones seconds since it. Hours appear above
// 3600 and days above 86400, so exactly 3600 is still 60 minutes and 86400 still 24 hours; 90061 =
// 86400 + 3600 + 61 is one day and one hour. At -2700 the 45 minute lesson still shows its
// minutes; one second later it is expired.
TEST(ClassTimeText, FollowsTheCountdownRules) {
  const int length = 2700;
  struct {
    int v;
    const wchar_t* text;
  } cases[] = {
      {3600, L"距离开课60分钟"},        {3601, L"距离开课1小时0分钟"},   {3660, L"距离开课1小时1分钟"},
      {86400, L"距离开课24小时0分钟"},  {86401, L"距离开课还有1天0时"}, {90061, L"距离开课还有1天1时"},
      {59, L"距离开课0分钟"},           {0, L"距离开课0分钟"},         {-60, L"已上课1分钟"},
      {-2700, L"已上课45分钟"},         {-(length + 1), L"已过期"},    {-3601, L"已过期"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, FormatClassTime(c.v, length)) << c.v;
  // A long lesson shows hours once it has run more than one.
  EXPECT_EQ(L"已上课1小时0分钟", FormatClassTime(-3601, 7200));
  EXPECT_EQ(L"已上课2小时5分钟", FormatClassTime(-7500, 10800));
  // Started minutes are cut off, not rounded: 179 / 60 gives 2.
  EXPECT_EQ(L"已上课2分钟", FormatClassMinutes(179));
}

// A tick first takes one second off and then writes the label if the result divides by 60: 3661
// becomes 3660 and is written, 3659 is not. The expiry waits for this too: -2701 is past the
// lesson but leaves the old text, while -2759 becomes -2760, 46 whole minutes, and is written.
TEST_F(MainWindowTest, CountdownChangesTheLabelOnWholeMinutesOnly) {
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  MainWindowControls& ui = window->Ui();
  window->m_courseLength = 2700;
  window->m_secondsToStart = 3661;
  Tick(timer::kCountdown);
  EXPECT_EQ(3660, window->m_secondsToStart);
  EXPECT_EQ(L"距离开课1小时1分钟", ui.Class->GetText());
  const int fitted = ui.ClassLayout->GetMaxWidth();
  EXPECT_GT(fitted, 0);
  EXPECT_LT(fitted, 240);
  Tick(timer::kCountdown);
  EXPECT_EQ(L"距离开课1小时1分钟", ui.Class->GetText()) << "3659 is no whole minute";
  window->m_secondsToStart = -2700;  // the lesson's length past its start, then one second more
  Tick(timer::kCountdown);
  EXPECT_EQ(L"距离开课1小时1分钟", ui.Class->GetText());
  window->m_secondsToStart = -2760 + 1;
  Tick(timer::kCountdown);
  EXPECT_EQ(L"已过期", ui.Class->GetText());
  EXPECT_LT(ui.ClassLayout->GetMaxWidth(), fitted) << "the container shrinks with the text";
}

// In the assistant's window the countdown writes both labels (61 becomes 60), while the class
// clock writes only AssClass; Class therefore keeps the countdown's last text.
TEST_F(MainWindowTest, TheAssistantsClockLabelIsItsOwn) {
  CMainWindow* window = Open(2);
  ASSERT_NE(window, nullptr);
  window->m_courseLength = 2700;
  window->m_secondsToStart = 61;
  Tick(timer::kCountdown);
  EXPECT_EQ(L"距离开课1分钟", window->Ui().AssClass->GetText());
  EXPECT_EQ(L"距离开课1分钟", window->Ui().Class->GetText()) << "the countdown writes Class too";
  g_classState = 1;
  window->m_classSeconds = 59;
  Tick(timer::kClassClock);
  EXPECT_EQ(L"已上课1分钟", window->Ui().AssClass->GetText());
  EXPECT_EQ(L"距离开课1分钟", window->Ui().Class->GetText());
}

TEST_F(MainWindowTest, ClassClockShowsMinutesOnlyInClass) {
  CMainWindow* window = Open(1);
  ASSERT_NE(window, nullptr);
  window->m_classSeconds = 119;
  Tick(timer::kClassClock);
  // The seconds are counted whether or not a class runs; only the label waits for g_classState.
  EXPECT_EQ(120, window->m_classSeconds);
  EXPECT_EQ(L"", window->Ui().Class->GetText()) << "no class running";
  g_classState = 1;
  window->m_classSeconds = 119;
  Tick(timer::kClassClock);
  EXPECT_EQ(L"已上课2分钟", window->Ui().Class->GetText());
  Tick(timer::kClassClock);
  EXPECT_EQ(L"已上课2分钟", window->Ui().Class->GetText());
}

TEST_F(MainWindowTest, ChatInputGrowsWithItsLinesOnTheTimer) {
  // Set before Open, so that the timers the window starts run on the virtual clock and come due
  // only as the test advances it.
  Clock::UseVirtual(1000000);
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  g_uiState = 2;
  window->SendMessage(WM_MOVE, 0, 0);
  CRichEditUI* input = window->Ui().richSend;
  CControlUI* layout = window->Ui().sendeditlayout;
  struct {
    const wchar_t* text;
    int height;
  } cases[] = {{L"一行", 32}, {L"一\r二", 50}, {L"一\r二\r三", 68}, {L"一\r二\r三\r四", 68}, {L"", 32}};
  for (const auto& c : cases) {
    input->SetText(c.text);
    Clock::Advance(200);
    Drain();
    EXPECT_EQ(c.height, layout->GetFixedHeight()) << c.height;
  }
  // 32 for up to one line, 18 more for each of the next two, then no further: 32 + 18 = 50, 50 +
  // 18 = 68, and 9 lines stay at 68.
  for (int lines : {0, 1, 2, 3, 9}) EXPECT_EQ(lines <= 1 ? 32 : lines == 2 ? 50 : 68, CMainWindow::SendEditHeightForLines(lines));
}

// The tick learns that F2 was let go only from the count: a tick that finds presses uses them up
// and keeps the microphone, one that finds none turns it off. If the count were not cleared at
// each tick, the fourth tick here would still see the earlier presses.
TEST_F(MainWindowTest, F2SpeakingEndsOnTheFirstTickWithoutAKeyMessage) {
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  g_speakMode = 2;
  window->m_mixerDlg.m_micEnabled = true;
  window->SetVideoMicOn(true);
  // F2 held: each tick has seen at least one hot-key message since the previous one.
  for (int tick = 0; tick < 3; ++tick) {
    window->m_f2PressCount += 2;
    Tick(timer::kF2SpeakEnd);
    EXPECT_TRUE(window->IsVideoMicOn()) << tick;
  }
  Tick(timer::kF2SpeakEnd);  // let go
  EXPECT_FALSE(window->IsVideoMicOn());
  EXPECT_EQ(0, window->m_f2PressCount);
  EXPECT_EQ(L"f_33.png", window->Ui().btnF2Speak->GetNormalImage());
  EXPECT_EQ(L"f_33.png", window->Ui().btnF2Speak->GetHotImage());

  // In the free-speak mode the key means nothing.
  g_speakMode = 1;
  window->SetVideoMicOn(true);
  Tick(timer::kF2SpeakEnd);
  Tick(timer::kF2SpeakEnd);
  EXPECT_TRUE(window->IsVideoMicOn());
}

// The microphone goes off in either case; the mixer flag decides only whether the button's picture
// is set. In the teacher's window that picture is 1-3.png, where the student's gets f_33.png.
TEST_F(MainWindowTest, F2EndKeepsTheButtonWhenTheMixerShowsTheMicrophoneOff) {
  CMainWindow* window = Open(1);
  ASSERT_NE(window, nullptr);
  g_speakMode = 2;
  window->SetVideoMicOn(true);
  const CDuiString before = window->Ui().btnF2Speak->GetNormalImage();
  Tick(timer::kF2SpeakEnd);
  EXPECT_FALSE(window->IsVideoMicOn());
  EXPECT_EQ(before, window->Ui().btnF2Speak->GetNormalImage());
  window->m_mixerDlg.m_micEnabled = true;
  window->SetVideoMicOn(true);
  Tick(timer::kF2SpeakEnd);
  EXPECT_EQ(L"1-3.png", window->Ui().btnF2Speak->GetNormalImage());
}

// While the window runs, the video view's F2 count, speak button, mixer flag and full-screen
// buttons are the window's own; once it goes, the view is unlinked again.
TEST_F(MainWindowTest, TheVideoViewReachesTheWindowWhileItRuns) {
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  IVideoViewClassroom& links = GetVideoViewClassroom();
  EXPECT_EQ(window->GetHWND(), links.MainWindowHandle());
  g_speakMode = 2;
  EXPECT_FALSE(links.IsMixerMicOn());
  window->m_mixerDlg.m_micEnabled = true;
  EXPECT_TRUE(links.IsMixerMicOn());
  window->SetVideoMicOn(true);
  // F2 held: the view counts each hot-key message into the window, whose tick keeps the microphone.
  for (int tick = 0; tick < 3; ++tick) {
    // One counted press per tick is enough; the tick after the loop finds none and ends the
    // speaking.
    links.CountF2Press();
    Tick(timer::kF2SpeakEnd);
    EXPECT_TRUE(window->IsVideoMicOn()) << tick;
  }
  Tick(timer::kF2SpeakEnd);
  EXPECT_FALSE(window->IsVideoMicOn());

  CButtonUI* speak = window->Ui().btnF2Speak;
  speak->SetEnabled(false);
  EXPECT_FALSE(links.IsF2SpeakEnabled());
  speak->SetEnabled(true);
  EXPECT_TRUE(links.IsF2SpeakEnabled());
  links.SetF2SpeakImage(L"f_45.png");
  EXPECT_EQ(L"f_45.png", speak->GetNormalImage());
  EXPECT_EQ(L"f_45.png", speak->GetHotImage());
  EXPECT_EQ(window->BrowserChild().m_fullScreenButtons.GetHWND(), links.FullScreenButtonWindow());
  EXPECT_TRUE(links.IsEnlargeButtonVisible());
  // Called by hand to see the state after the window is gone. window points to a destroyed object
  // from here on, so the link is fetched anew; the fixture's own second call finds no window to
  // close.
  TearDown();
  EXPECT_EQ(&UnlinkedClassroom::Instance(), &GetVideoViewClassroom());
}

TEST_F(MainWindowTest, SpeedTextsChangeOnlyWhenTheirValueDoes) {
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  CLabelUI up, down;
  window->m_wlanSpeedDlg.upSpeedLabel = &up;
  window->m_wlanSpeedDlg.downSpeedLabel = &down;
  // The texts have one decimal and stay in KB/s even at 1024; 0.04 rounds to 0.0.
  g_upSpeedKB = 1024.0;
  g_downSpeedKB = 0.04;
  Tick(timer::kSpeedTexts);
  EXPECT_EQ(L"1024.0KB/s", up.GetText());
  EXPECT_EQ(L"0.0KB/s", down.GetText());
  // The labels are locals, destroyed before the fixture's TearDown runs, so the dialog must not
  // keep pointing at them.
  window->m_wlanSpeedDlg.upSpeedLabel = nullptr;
  window->m_wlanSpeedDlg.downSpeedLabel = nullptr;
  Tick(timer::kSpeedTexts);  // no labels: nothing to write
  // ResetClassroomState does not touch the two speeds, so they are put back here for later tests.
  g_upSpeedKB = 0;
  g_downSpeedKB = 0;
}

TEST_F(MainWindowTest, MusicStopButtonBlinksForTheLessonsRole) {
  for (int role : {1, 2, 3}) {
    CMainWindow* window = Open(role);
    ASSERT_NE(window, nullptr);
    CButtonUI* teacher = window->Ui().btnStopPlayMusic;
    CButtonUI* assistant = window->Ui().btnStopAssPlayMusic;
    // The button that must not change: the assistant's in a teacher's window, otherwise the
    // teacher's. In a student's window neither is expected to blink, and there the teacher's is
    // the one checked over both ticks.
    const CDuiString untouched = role == 1 ? assistant->GetNormalImage() : teacher->GetNormalImage();
    CButtonUI* blinking = role == 1 ? teacher : role == 2 ? assistant : nullptr;
    Tick(timer::kMusicBlink);
    if (blinking) {
      EXPECT_EQ(L"4-3.png", blinking->GetNormalImage());
      EXPECT_EQ(L"4-4.png", blinking->GetHotImage());
      EXPECT_EQ(L"4-4.png", blinking->GetPushedImage());
    }
    Tick(timer::kMusicBlink);
    if (blinking) {
      EXPECT_EQ(L"4-5.png", blinking->GetNormalImage());
      EXPECT_EQ(L"4-6.png", blinking->GetPushedImage());
    }
    EXPECT_EQ(untouched, role == 1 ? assistant->GetNormalImage() : teacher->GetNormalImage()) << role;
    TearDown();
  }
}

// Timer 10013 runs in every role's window; only a student's classroom counts its teachers.
TEST_F(MainWindowTest, TeacherPresenceIsCountedOnlyInAStudentsClassroom) {
  for (int role : {1, 2, 3}) {
    CMainWindow* window = Open(role);
    ASSERT_NE(window, nullptr);
    CControlUI* count = window->Ui().speakcount;
    ASSERT_NE(count, nullptr);
    // Cleared first, so that an empty text later means the tick wrote nothing, whatever the skin
    // had put there.
    count->SetText(L"");
    Tick(timer::kTeacherPresence);
    EXPECT_EQ(L"", count->GetText()) << "start page, role " << role;
    g_uiState = 2;
    window->VideoView().m_imLoggedIn = true;
    Tick(timer::kTeacherPresence);
    const std::wstring text = count->GetText().GetData();
    if (role == 3) {
      // The opening bracket and the two characters at the end make 3, so a size above 3 means that
      // something, the count, stands between them.
      EXPECT_TRUE(text.size() > 3 && text.front() == L'(' && text.substr(text.size() - 2) == L"人)")
          << NarrowString(text);
    } else {
      EXPECT_EQ(L"", text) << "role " << role;
    }
    window->VideoView().m_imLoggedIn = false;
    TearDown();
  }
}

// With no teacher left in the class the student's question seats close as a "banraisehand" closes
// them; a teacher still present, or only offline teachers' entries, decide it.
TEST_F(MainWindowTest, TeacherPresenceClosesTheStudentsSeatsOnlyWithoutATeacher) {
  const struct {
    const char* what;
    bool teacherOnline;
    bool seatsStay;
  } cases[] = {{"teacher present", true, true}, {"teacher gone", false, false}};
  for (const auto& c : cases) {
    CMainWindow* window = Open(3);
    ASSERT_NE(window, nullptr);
    g_uiState = 2;
    window->SendMessage(WM_MOVE, 0, 0);  // the classroom's layout for the classroom state
    window->VideoView().m_imLoggedIn = true;
    MemberInfo teacher, student;
    teacher.userId = L"t_100";
    teacher.online = c.teacherOnline;
    student.userId = L"s_301";
    student.online = true;
    // The student's entry is online in both cases, so the teacher's online flag alone makes the
    // difference.
    window->m_memberTable = {teacher, student};
    window->OnMemberClick();  // the seats are on the member page
    window->SendMessage(WM_CLASS_ALLOW_RAISE_HAND, 0, 0);
    ASSERT_TRUE(window->Ui().QuestionSeats->IsVisible()) << c.what;
    // The daily log also holds lines from earlier cases, so only those written after this mark
    // count.
    const std::size_t logMark = mainwindowtest::OwnLogLines().size();
    Tick(timer::kTeacherPresence);
    EXPECT_EQ(c.seatsStay, window->Ui().QuestionSeats->IsVisible()) << c.what;
    EXPECT_EQ(c.seatsStay, window->m_raiseHandMode.load()) << c.what;
    const auto log = mainwindowtest::OwnLogLines();
    EXPECT_EQ(!c.seatsStay, mainwindowtest::LogHas(log, "UPDATETEACHERSTATE Teacher OutLine", logMark)) << c.what;
    // This line shows that the seats were closed through OnBanraisehand and not merely hidden.
    EXPECT_EQ(!c.seatsStay, mainwindowtest::LogHas(log, "CMainWindow::OnBanraisehand", logMark)) << c.what;
    window->VideoView().m_imLoggedIn = false;
    TearDown();
  }
}

TEST_F(MainWindowTest, RecordingClockWritesTheRolesLabel) {
  for (int role : {1, 2}) {
    CMainWindow* window = Open(role);
    ASSERT_NE(window, nullptr);
    // The tick adds its second before it writes: 3599 becomes 3600, shown as 01:00:00; below,
    // 43260 becomes 43261 = 12 * 3600 + 61, shown as 12:01:01.
    window->m_recordSeconds = 3599;
    Tick(timer::kRecordingClock);
    CControlUI* label = role == 1 ? window->Ui().recordTimeText : window->Ui().recordTimeTextAss;
    EXPECT_EQ(L"01:00:00", label->GetText());
    window->m_recordSeconds = 3600 * 12 + 61 - 1;
    Tick(timer::kRecordingClock);
    EXPECT_EQ(L"12:01:01", label->GetText());
    TearDown();
  }
}

// KillTimer returns FALSE for a timer that is not set, which makes it the probe here. The window
// handles have to be live for that, so KillAllTimers is called by itself and TearDown only after
// the checks.
TEST_F(MainWindowTest, NoTimerOutlivesTheTeardown) {
  Clock::UseVirtual(1000000);
  CMainWindow* window = Open(1);
  ASSERT_NE(window, nullptr);
  const HWND hwnd = window->GetHWND();
  window->ShowToast(L"提示");
  ::SetTimer(hwnd, timer::kClassClock, 1000, nullptr);
  ::SetTimer(hwnd, timer::kSpeakingTime, 1000, nullptr);
  ::SetTimer(hwnd, timer::kCountdown, 1000, nullptr);
  ::SetTimer(hwnd, timer::kRecordingClock, 1000, nullptr);
  const HWND videoView = window->VideoViewWindow();
  ASSERT_NE(videoView, nullptr);
  const UINT_PTR viewTimers[] = {timer::kVideoClassStart, timer::kVideoClassOver, timer::kVideoStudentState,
                                 CVideoViewDlg::kRoomRetryTimer, CVideoViewDlg::kLoginRetryTimer};
  // These are set on the video view's own handle, not the main window's, so KillAllTimers has to
  // reach both windows.
  for (UINT_PTR id : viewTimers) ::SetTimer(videoView, id, 1000, nullptr);
  window->KillAllTimers();
  for (UINT_PTR id : viewTimers) EXPECT_FALSE(::KillTimer(videoView, id)) << "still set on the video view: " << id;
  for (UINT_PTR id : {timer::kToast, timer::kClassClock, timer::kSpeakingTime, timer::kMemberSearch,
                      timer::kMemberRefresh, timer::kSendEditHeight, timer::kCountdown, timer::kF2SpeakEnd,
                      timer::kSpeedTexts, timer::kTeacherPresence, timer::kMusicBlink, timer::kRecordingClock})
    EXPECT_FALSE(::KillTimer(hwnd, id)) << "still set: " << id;
  TearDown();
  // TearDown went back to the real clock, so a virtual one is set again. Advancing by 60000 would
  // make a left-over timer of 1000 due, and Drain would then dispatch its message after the window
  // is gone.
  Clock::UseVirtual(2000000);
  Clock::Advance(60000);
  EXPECT_FALSE(Drain());
}
