// The class connection of the video view against the loopback audio/video SDK and the in-process
// messaging bus, with a virtual clock for the retry timers: the way up, the retries and their
// limits, the way back down and the quit at its end.
#include "tests/video/VideoViewFixture.h"

namespace {

using namespace videotest;

// Drives the view's connection chain through the fixture: messaging login, SDK context and AV room
// on the way up, then the same steps in reverse. Outcomes are read from the view's state flags,
// log line counts, the calls noted by the classroom double and the messages sent on the bus. SDK
// failures are armed on the loopback control for one coming operation, so a run of failures is
// kept going from the beforeDispatch hook, which sees each message before the view does. Advance
// moves the virtual clock of the retry timers, while PumpUntil and Settle let posted messages
// arrive; retry tests need both.
class VideoViewSessionTest : public VideoViewFixture {};

// ---- The way up ----------------------------------------------------------------------------------

TEST_F(VideoViewSessionTest, LoginContextRoomAndTheOnlineMessage) {
  view.Login(true);
  ASSERT_TRUE(InRoom());
  EXPECT_TRUE(view.m_imLoggedIn);
  EXPECT_TRUE(view.m_contextStarted);
  // The whole list is compared, so an additional or reordered login-wait notification fails as
  // well as a lacking one.
  EXPECT_EQ(loginWait, (std::vector<WPARAM>{0, 1}));
  // The room's devices, and the speaker opened.
  EXPECT_EQ(view.m_micList, (std::vector<AvDeviceEntry>{{"loopback-mic-0", "Loopback microphone"}}));
  EXPECT_EQ(view.m_cameraList.size(), 1u);
  EXPECT_TRUE(PumpUntil([&] { return control->IsDeviceEnabled(nullptr, "loopback-player-0"); }));
  // The "online" message: compact, keys in order, the texts escaped by the writer.
  const auto sent = SentCustom();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0],
            "{\"data\":{\"headimage\":\"http://x/h\\\"1.png\",\"nickname\":\"\\u5c0f\\u660e\",\"sex\":1,"
            "\"textstate\":\"true\"},\"type\":\"online\"}\n");
  EXPECT_EQ(LogLines("CVideoViewDlg::OnEnterRoom Success!"), 1);
}

TEST_F(VideoViewSessionTest, TheTextStateOfTheOnlineMessageFollowsTheRole) {
  struct Case {
    int role;
    bool allowed;
    const char* state;
  };
  // Role 3 is the row pair whose state follows textAllowed; roles 2 and 1 announce "true" although
  // textAllowed is false.
  for (const Case c : {Case{3, false, "false"}, Case{3, true, "true"}, Case{2, false, "true"}, Case{1, false, "true"}}) {
    g_userManager.SetRole(c.role);
    classroom.textAllowed = c.allowed;
    // A room-entered success is ignored while this flag is set, so it is cleared for each case.
    // The SentCustom call after it empties the list of sent messages; otherwise an earlier message
    // could be counted below.
    view.m_inAvRoom = false;
    SentCustom();
    view.OnEnterRoom(0, 0);
    const auto sent = SentCustom();
    ASSERT_EQ(sent.size(), 1u);
    Json::Value root;
    ASSERT_TRUE(Json::Reader().parse(sent[0], root));
    EXPECT_EQ(root["data"]["textstate"].asString(), c.state) << "role " << c.role;
  }
}

TEST_F(VideoViewSessionTest, LoginWhileLoggedInDoesNothingAtAll) {
  // Set by hand with no session behind it. The unchanged log count then shows that the guard
  // returns before Login writes its line, unlike the empty signature in the next test.
  view.m_imLoggedIn = true;
  const int lines = LogLines("CVideoViewDlg::Login");
  view.Login(true);
  Settle();
  EXPECT_EQ(LogLines("CVideoViewDlg::Login"), lines);
  EXPECT_TRUE(loginWait.empty());
}

TEST_F(VideoViewSessionTest, AnEmptySignatureLogsTheLoginAndStops) {
  g_userManager.SetLoginInfo(Credentials(L""));
  const int lines = LogLines("CVideoViewDlg::Login");
  view.Login(true);
  Settle(200);
  EXPECT_EQ(LogLines("CVideoViewDlg::Login"), lines + 1);
  EXPECT_TRUE(loginWait.empty());
  EXPECT_FALSE(view.m_imLoggedIn);
  EXPECT_FALSE(view.m_contextStarted);
}

TEST_F(VideoViewSessionTest, ASecondRoomEnteredSuccessChangesNothing) {
  EnterClass();
  SentCustom();
  // Emptied as a marker: running the room-entry work a second time would fill the list again.
  view.m_micList.clear();
  SendMessageW(view.GetHWND(), WM_CLASS_AV_ROOM_ENTERED, 0, 0);
  EXPECT_TRUE(SentCustom().empty());
  EXPECT_TRUE(view.m_micList.empty());
  EXPECT_EQ(loginWait, (std::vector<WPARAM>{0, 1}));
}

// ---- Retries ---------------------------------------------------------------------------------------

TEST_F(VideoViewSessionTest, TenFailedLoginsBackOffAndEndInOneChatLine) {
  for (int attempt = 1; attempt <= 10; ++attempt) {
    // Arms a single failure for this user, so it is repeated ahead of each attempt, before the
    // timer that starts the attempt can fire.
    bus->FailNextLogin("student1", 70001);
    if (attempt == 1) {
      view.Login(true);
    } else {
      // The next try waits attempt - 1 seconds (1 ... 10 s).
      Advance((attempt - 1) * 1000 - 10);
      // Ten milliseconds before the delay is up, the count must still be the old one. For attempt
      // 4 the delay is 3000 ms: at 2990 three failures are logged, and the last 10 ms release the
      // fourth.
      EXPECT_EQ(LogLines("code = <70001>"), attempt - 1) << attempt;
      Advance(10);
    }
    ASSERT_TRUE(PumpUntil([&] { return LogLines("code = <70001>") == attempt; })) << attempt;
    // Leaves time for this failure to be handled and its retry timer set before the clock moves
    // on.
    Settle(30);
  }
  EXPECT_EQ(classroom.Count(L"AppendEnterClassFailedLine"), 1);
  EXPECT_EQ(classroom.Count(L"HideLoginWait"), 1);
  Advance(20000);  // no eleventh try
  EXPECT_EQ(LogLines("code = <70001>"), 10);
  // The count starts again: a new login works.
  view.Login(true);
  EXPECT_TRUE(InRoom());
}

TEST_F(VideoViewSessionTest, KickedOfflineLogsOutThenLogsInAgainOnceTheOldSessionIsClosed) {
  bus->FailNextLogin("student1", 6208);
  view.Login(true);
  ASSERT_TRUE(PumpUntil([&] { return LogLines("code = <6208>") == 1; }));
  Settle();
  EXPECT_FALSE(view.m_imLoggedIn);
  // The new login waits on the virtual clock, so the view stays logged out through the Settle
  // above until this second has passed.
  Advance(1000);
  ASSERT_TRUE(InRoom());
  // The logout that answered 6208 did not take the new session with it.
  Settle(200);
  EXPECT_TRUE(view.m_imLoggedIn);
  EXPECT_TRUE(view.m_inAvRoom);
  EXPECT_EQ(LogLines("CVideoViewDlg::OnLogin Success!"), 1);
}

TEST_F(VideoViewSessionTest, TenFailedContextStartsWalkDownAndLogInAgain) {
  // Created by hand before Login, so that the result armed on the next line is in place when the
  // view starts the context.
  ASSERT_EQ(view.m_sdkWrapper.CreateContext(), 0);
  control->SetNextResult(nullptr, Op::Start, 1003);
  int failures = 0;
  beforeDispatch = [&](const MSG& msg) {
    // The increment stands last in the condition, so it counts nothing but failed start results of
    // this view. Failures 1 to 9 arm the next refusal, which with the one armed above makes ten;
    // the start after the tenth is free to succeed.
    if (msg.hwnd == view.GetHWND() && msg.message == WM_CLASS_AV_CONTEXT_STARTED && msg.wParam != 0 && ++failures < 10)
      control->SetNextResult(nullptr, Op::Start, 1003);
  };
  view.Login(true);
  ASSERT_TRUE(PumpUntil([&] { return failures == 10 && !view.m_imLoggedIn; }));
  EXPECT_EQ(LogLines("StartContext int! code = <1003>"), 10);
  EXPECT_FALSE(view.m_contextStarted);
  // The new login follows the logout, and this time the context starts.
  Advance(1000);
  ASSERT_TRUE(InRoom());
  EXPECT_EQ(LogLines("CVideoViewDlg::OnLogin Success!"), 2);
}

TEST_F(VideoViewSessionTest, RefusedRoomEntriesRetryEveryTwoSecondsTenTimes) {
  ASSERT_EQ(view.m_sdkWrapper.CreateContext(), 0);
  control->SetNextResult(nullptr, Op::EnterRoom, 1003);
  int refusals = 0;
  beforeDispatch = [&](const MSG& msg) {
    if (msg.hwnd == view.GetHWND() && msg.message == WM_CLASS_AV_ROOM_ENTERED && msg.wParam != 0 && ++refusals < 10)
      control->SetNextResult(nullptr, Op::EnterRoom, 1003);
  };
  view.Login(true);
  ASSERT_TRUE(PumpUntil([&] { return refusals == 1; }));
  Settle();
  const int entries = control->CallCount(nullptr, Op::EnterRoom);
  Advance(1900);
  EXPECT_EQ(control->CallCount(nullptr, Op::EnterRoom), entries);  // not at once
  for (int i = 2; i <= 10; ++i) {
    // The 1900 ms already spent belong to the first delay, so the second entry needs another 100
    // ms to reach 2000; entries 3 to 10 need the full 2000.
    Advance(i == 2 ? 100 : 2000);
    ASSERT_TRUE(PumpUntil([&] { return refusals == i; })) << i;
  }
  Settle();
  EXPECT_EQ(classroom.Count(L"AppendEnterClassFailedLine"), 1);
  EXPECT_EQ(classroom.Count(L"HideLoginWait"), 1);
  // Room for five more retry periods, in which no eleventh entry may show up.
  Advance(10000);
  EXPECT_EQ(refusals, 10);
  EXPECT_FALSE(view.m_inAvRoom);
}

TEST_F(VideoViewSessionTest, ARoomThatEndsByItselfInClassIsEnteredAgain) {
  EnterClass();
  SentCustom();
  control->InjectRoomDisconnect(nullptr, 5, "network");
  // Waits for the loss to be logged first; until it is handled the view still counts as in the old
  // room, and InRoom could pass on that.
  ASSERT_TRUE(PumpUntil([&] { return LogLines("the room was lost") == 1; }));
  ASSERT_TRUE(InRoom());
  EXPECT_TRUE(view.m_imLoggedIn);
  EXPECT_TRUE(view.m_contextStarted);
  EXPECT_EQ(SentCustom().size(), 1u);  // announced again
}

// ---- The way down ----------------------------------------------------------------------------------

TEST_F(VideoViewSessionTest, LeavingWalksDownOneStepPerResultAndEndsInTheQuit) {
  EnterClass();
  // Set before the leave message because it decides how the chain ends: with it the view quits,
  // while the forced-offline test below leaves it alone and expects the notice and no quit.
  g_quitRequested = true;
  SendMessageW(view.GetHWND(), WM_CLASS_AV_LEAVE, 0, 0);
  ASSERT_TRUE(Quits());
  EXPECT_FALSE(view.m_inAvRoom);
  EXPECT_FALSE(view.m_contextStarted);
  EXPECT_FALSE(view.m_imLoggedIn);
  EXPECT_FALSE(view.m_remoteViewShown);
  // A step run twice would leave the same flags behind, so the line counts are what would reveal
  // it.
  EXPECT_EQ(LogLines("CVideoViewDlg::OnExitRoom Success!"), 1);
  EXPECT_EQ(LogLines("CVideoViewDlg::OnStopContext Success!"), 1);
  EXPECT_EQ(LogLines("CVideoViewDlg::OnLogout Success!"), 1);
  EXPECT_EQ(quits, 1);
}

TEST_F(VideoViewSessionTest, ForcedOfflineLeavesAndShowsTheNoticeAtTheEnd) {
  EnterClass();
  view.m_forceOffline = true;
  SendMessageW(view.GetHWND(), WM_CLASS_AV_LEAVE, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return classroom.Count(L"ShowForceOffline") == 1; }));
  EXPECT_FALSE(view.m_imLoggedIn);
  Settle();
  EXPECT_EQ(quits, 0);
}

// A starting state for the quit test; the name becomes the suffix of the generated test name.
struct QuitCase {
  const char* name;
  // Puts the view into the state, then arms what fails on the way down.
  std::function<void(VideoViewSessionTest&)> arrange;
};

class VideoViewQuitTest : public VideoViewSessionTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(VideoViewQuitTest, CloseEndsInTheQuit) {
  GetParam().arrange(*this);
  g_quitRequested = true;
  SendMessageW(view.GetHWND(), WM_CLASS_AV_LEAVE, 0, 0);
  EXPECT_TRUE(Quits());
  EXPECT_FALSE(view.m_inAvRoom);
  EXPECT_FALSE(view.m_contextStarted);
}

INSTANTIATE_TEST_SUITE_P(
    States, VideoViewQuitTest,
    ::testing::Values(
        QuitCase{"NeverLoggedIn", [](VideoViewSessionTest&) {}},
        QuitCase{"LoginPending", [](VideoViewSessionTest& t) { t.view.Login(false); }},
        QuitCase{"InRoom", [](VideoViewSessionTest& t) { t.EnterClass(); }},
        QuitCase{"RoomExitRefused",
                 [](VideoViewSessionTest& t) {
                   t.EnterClass();
                   // Armed after EnterClass, so the refusal meets the exit that the leave message
                   // asks for. The flags must clear and the quit must come in spite of it.
                   t.control->SetNextResult(nullptr, Op::ExitRoom, 1003);
                 }},
        QuitCase{"ContextWillNotStop",
                 [](VideoViewSessionTest& t) {
                   t.EnterClass();
                   // Every stop answers 1: five more tries, then on down the chain.
                   t.control->SetNextResult(nullptr, Op::Stop, 1);
                   // The hook stays installed after arrange has returned. Capturing t by reference
                   // works because it is the fixture of the running test, not a local of this
                   // lambda.
                   t.beforeDispatch = [&t](const MSG& msg) {
                     if (msg.message == WM_CLASS_AV_STOP) t.control->SetNextResult(nullptr, Op::Stop, 1);
                   };
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoViewSessionTest, AStopThatKeepsFailingIsAskedFiveMoreTimesByMessage) {
  EnterClass();
  int stops = 0;
  control->SetNextResult(nullptr, Op::Stop, 1);
  beforeDispatch = [&](const MSG& msg) {
    if (msg.message == WM_CLASS_AV_STOP) {
      ++stops;
      control->SetNextResult(nullptr, Op::Stop, 1);
    }
  };
  view.StopContext();  // returns: the retries come as posted messages
  // The first failure does not clear the flag; it falls later, when the tries are used up and the
  // chain moves on to the logout.
  EXPECT_TRUE(view.m_contextStarted);
  ASSERT_TRUE(PumpUntil([&] { return !view.m_imLoggedIn; }));
  EXPECT_EQ(stops, 5);
  // Six lines: the direct call above plus the five tries asked for by message.
  EXPECT_EQ(LogLines("StopContext int! code = <1>"), 6);
  EXPECT_FALSE(view.m_contextStarted);
}

}  // namespace
