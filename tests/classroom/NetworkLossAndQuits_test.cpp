// The messaging connection lost and back on the virtual clock, the re-login one at a time, the
// forced-offline reconnect that keeps what was typed, and every confirmed way out of the program
// ending the message loop within its bounds.
#include "tests/classroom/ClassControlFixture.h"

#include "classroom/ClassroomWorkers.h"
#include "classroom/WindowMessages.h"

namespace classcontroltest {
namespace {

using mainwindowtest::g_avLeaves;
using mainwindowtest::g_videoViewProc;
using mainwindowtest::SilentExitChain;

std::vector<std::string> QueuedCommands() {
  std::vector<std::string> texts;
  CustomMsgItem item;
  while (g_messageManager.m_outCustomQueue.Pop(item)) {
    const std::string data = item.elem.data();
    const size_t inner = data.find("\"data\":{\"type\":\"");
    texts.push_back(inner == std::string::npos ? "outline" : data.substr(inner + 16, data.find('"', inner + 16) - inner - 16));
  }
  return texts;
}

class NetworkLossTest : public ClassControlTest {
 protected:
  CMainWindow* OpenVirtual(int role) {
    Clock::UseVirtual(1000000);
    CMainWindow* window = Open(role);
    if (window) g_uiState = 2;
    return window;
  }
  void Connection(bool up) { window_->SendMessage(WM_CLASS_IM_CONNECTION, up ? 1 : 0, 0); }
  void TearDown() override {
    if (window_ && g_videoViewProc)
      ::SetWindowLongPtrW(window_->VideoViewWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_videoViewProc));
    g_videoViewProc = nullptr;
    g_heartbeatRunning = g_receiveRunning = g_sendRunning = g_speedThreadsRunning = false;
    ClassControlTest::TearDown();
    g_imOffline = false;
  }
};

TEST_F(NetworkLossTest, ALossLongerThanTwentySecondsEndsTheRaisedHandsAndOnlyThen) {
  struct {
    int role;
    std::uint64_t lossMs;
    bool modeStays;
  } cases[] = {{1, 20000, true}, {1, 20001, false}, {3, 20000, true}, {3, 20001, false}};
  for (const auto& c : cases) {
    SetUp();
    ASSERT_NE(OpenVirtual(c.role), nullptr);
    window_->SetRaiseHandMode(true);
    Connection(false);
    EXPECT_TRUE(g_imOffline);
    EXPECT_TRUE(window_->m_classOutlineDlg.GetHWND() == nullptr || ::IsWindowVisible(window_->m_classOutlineDlg.GetHWND()));
    Connection(false);  // a second notice while offline only moves the strip
    Clock::Advance(c.lossMs);
    Connection(true);
    EXPECT_FALSE(g_imOffline);
    EXPECT_EQ(c.modeStays, window_->RaiseHandMode()) << c.role << " " << c.lossMs;
    QueuedCommands();
    TearDown();
  }
  // On the start page a loss is no loss; a return without a loss only resets the icon.
  SetUp();
  ASSERT_NE(OpenVirtual(1), nullptr);
  g_uiState = 1;
  Connection(false);
  EXPECT_FALSE(g_imOffline);
  g_uiState = 2;
  window_->SetRaiseHandMode(true);
  Clock::Advance(30000);
  Connection(true);
  EXPECT_TRUE(window_->RaiseHandMode());
  EXPECT_EQ(L"wlanspeed.png", window_->Ui().btnWlanspeed->GetNormalImage().str());
}

TEST_F(NetworkLossTest, AFlappingConnectionRunsOneReLoginAtATime) {
  ASSERT_NE(Open(1), nullptr);
  g_uiState = 2;
  g_heartbeatRunning = g_receiveRunning = true;  // the re-login waits while the lesson runs
  window_->VideoView().m_inAvRoom = true;
  const size_t refusedBefore = CountInLog("a re-login runs already");
  const size_t begunBefore = CountInLog("OpenCameraThreadProc-Begin");
  for (int flap = 0; flap < 3; ++flap) {
    Connection(false);
    Connection(true);
  }
  ASSERT_TRUE(WaitUntil([] { return g_classroomThreads.IsRunning(classroom_workers::kRelogin); }));
  EXPECT_EQ(refusedBefore + 2, CountInLog("a re-login runs already"));
  ASSERT_TRUE(WaitUntil([&] { return CountInLog("the room was kept, the devices are reopened") > 0; }));
  EXPECT_EQ(begunBefore + 1, CountInLog("OpenCameraThreadProc-Begin"));
}

TEST_F(NetworkLossTest, TheForcedOfflineReconnectKeepsWhatWasTypedAndStartsNoSecondPump) {
  ASSERT_NE(Enter(3, Student(1), 3), nullptr);
  auto teacher = Peer(kTeacher);
  CVideoViewDlg& view = window_->VideoView();
  // Forced off: nothing goes out, the chat typed meanwhile waits in its queue.
  view.m_imLoggedIn = false;
  ChatMsgItem typed;
  typed.text.set_content("typed offline");
  g_messageManager.m_outChatQueue.Push(typed);
  window_->SendMessage(WM_CLASS_RECONNECT_SERVER, 0, 0);
  EXPECT_EQ(0u, CountInLog("CMainWindow::OnReconnServer")) << "without the forced-offline mark nothing happens";
  view.m_forceOffline = true;
  view.m_imLoggedIn = true;  // the login the reconnect asks for (done already here)
  window_->SendMessage(WM_CLASS_RECONNECT_SERVER, 0, 0);
  EXPECT_FALSE(view.m_forceOffline);
  EXPECT_EQ(1u, CountInLog("the receive pump runs already"));
  ChatMsgItem after;
  after.text.set_content("after");
  g_messageManager.m_outChatQueue.Push(after);
  ASSERT_TRUE(WaitUntil([&] { return Contains(CommandsFrom(*teacher, Student(1)), "chat:after"); }));
  int typedCount = 0;
  for (const std::string& heard : CommandsFrom(*teacher, Student(1))) typedCount += heard == "chat:typed offline";
  EXPECT_EQ(1, typedCount);
}

class QuitPathsTest : public NetworkLossTest {
 protected:
  // Walks the virtual clock forward; true when the loop was told to quit meanwhile.
  bool After(std::uint64_t ms) {
    Clock::Advance(ms);
    return Drain();
  }
};

TEST_F(QuitPathsTest, EveryConfirmedCloseEndsTheLoopWithinItsBounds) {
  struct {
    int role;
    UINT message;
    int uiState;
    bool session;
    std::vector<std::string> queued;  // in order
    std::uint64_t quitByMs;           // the latest moment of the quit
    int avLeaves;
  } cases[] = {
      {3, WM_CLASS_STUDENT_QUIT, 1, false, {}, 700, 0},
      {3, WM_CLASS_STUDENT_QUIT, 2, false, {"outline"}, 1000, 0},
      {3, WM_CLASS_STUDENT_QUIT, 2, true, {"outline"}, 1000 + 10000, 1},
      {1, WM_CLASS_TEACHER_QUIT, 1, false, {}, 700, 0},
      {1, WM_CLASS_TEACHER_QUIT, 2, true, {"outline"}, 1000 + 10000, 1},
      {1, WM_CLASS_QUIT_AFTER_CLASS, 2, false, {"endclass", "outline"}, 2000, 0},
      {2, WM_CLASS_QUIT_AFTER_CLASS, 2, true, {"outline"}, 2000 + 10000, 1},
  };
  for (const auto& c : cases) {
    SetUp();
    ASSERT_NE(OpenVirtual(c.role), nullptr);
    g_uiState = c.uiState;
    g_classState = 1;
    window_->VideoView().m_imLoggedIn = c.session;
    g_avLeaves = 0;
    g_videoViewProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        window_->VideoViewWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SilentExitChain)));
    window_->m_pendingAction = 3;
    window_->SendMessage(c.message, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(window_->GetHWND()));
    // A second close meanwhile takes no second way.
    window_->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    std::uint64_t elapsed = 0;
    bool quit = Drain();
    while (!quit && elapsed < c.quitByMs) {
      quit = After(100);
      elapsed += 100;
    }
    EXPECT_TRUE(quit) << c.message << " ui " << c.uiState << " session " << c.session;
    EXPECT_EQ(c.avLeaves, g_avLeaves) << c.message;
    EXPECT_EQ(c.queued, QueuedCommands()) << c.message << " ui " << c.uiState;
    if (c.uiState == 2) EXPECT_TRUE(g_quitRequested);
    window_->VideoView().m_imLoggedIn = false;
    TearDown();
  }
}

// The close button stores the close as the pending action; what the confirmation's OK then sends
// (the leave for a student or a teacher, the end of the class for a teacher in class) ends the
// loop, with the leave messages queued.
TEST_F(QuitPathsTest, TheCloseButtonThenTheConfirmationsOkEndsTheLoop) {
  const struct {
    int role;
    int classState;
    UINT okSends;
    std::vector<std::string> queued;
  } cases[] = {
      {3, 1, WM_CLASS_STUDENT_QUIT, {"outline"}},
      {3, 0, WM_CLASS_STUDENT_QUIT, {"outline"}},
      {2, 1, WM_CLASS_TEACHER_QUIT, {"outline"}},
      {1, 0, WM_CLASS_TEACHER_QUIT, {"outline"}},
      {1, 1, WM_CLASS_QUIT_AFTER_CLASS, {"endclass", "outline"}},
  };
  for (const auto& c : cases) {
    SetUp();
    ASSERT_NE(OpenVirtual(c.role), nullptr);
    g_classState = c.classState;
    window_->GetPaintManager().SendNotify(window_->Ui().btnCloseSys, L"click");
    EXPECT_EQ(3, window_->m_pendingAction) << c.role;
    EXPECT_FALSE(Drain()) << "nothing ends before the answer";
    window_->SendMessage(c.okSends, 0, 0);
    bool quit = false;
    for (int i = 0; i < 20 && !quit; ++i) quit = After(100);
    EXPECT_TRUE(quit) << "role " << c.role << " class " << c.classState;
    EXPECT_TRUE(g_quitRequested);
    EXPECT_EQ(c.queued, QueuedCommands()) << "role " << c.role << " class " << c.classState;
    TearDown();
  }
}

TEST_F(QuitPathsTest, ARecordingKeepsTheClassAndTheAnswerMayComeAgain) {
  ASSERT_NE(OpenVirtual(1), nullptr);
  window_->m_recording = 1;
  window_->m_pendingAction = 3;
  window_->SendMessage(WM_CLASS_TEACHER_QUIT, 0, 0);
  EXPECT_FALSE(After(20000));
  EXPECT_EQ(3, window_->m_pendingAction);
  EXPECT_EQ(2, g_uiState.load());
  window_->OnReturnMainClick();
  EXPECT_EQ(2, g_uiState.load()) << "the return is refused as well";
  EXPECT_TRUE(QueuedCommands().empty());
  window_->m_recording = 0;
  window_->SendMessage(WM_CLASS_TEACHER_QUIT, 0, 0);
  bool quit = false;
  for (int i = 0; i < 20 && !quit; ++i) quit = After(100);
  EXPECT_TRUE(quit);
}

}  // namespace
}  // namespace classcontroltest
