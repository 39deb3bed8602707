// The messaging callbacks of the classroom: when they queue, send and stay silent.
#include <gtest/gtest.h>

#include <mutex>
#include <optional>

#include "app/Globals.h"
#include "media/av/VideoViewWindow.h"
#include "classroom/WindowMessages.h"
#include "media/im/MessageManager.h"
#include "platform/im/BusTransport.h"
#include "platform/im/imcore.h"
#include "tests/win32/TestWindow.h"

namespace {

using namespace std::chrono_literals;

// Records what one window was sent.
class RecordingWindow {
 public:
  RecordingWindow()
      : thread_([this](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
          // Messages below WM_USER, such as those Windows sends while creating a window, go to the
          // default handling and never show up in Got.
          if (msg >= WM_USER) {
            std::lock_guard lock(mutex_);
            got_.push_back({msg, wp});
            return 1;
          }
          return DefWindowProcW(h, msg, wp, lp);
        }) {}
  HWND hwnd() const { return thread_.hwnd(); }
  std::vector<std::pair<UINT, WPARAM>> Got() {
    std::lock_guard lock(mutex_);
    return got_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<UINT, WPARAM>> got_;
  // Declared last because its handler uses the mutex and the vector: they must exist before the
  // window gets its first message and outlive its thread.
  WindowThread thread_;
};

// Gives g_mainWindow a non-null value without building a main window. It is only an int, so the
// callbacks under test may compare the pointer but must not use the object behind it.
int g_fakeMainWindowObject;

// Puts the globals that the callbacks read into a state where messages flow: UI state 2, receive
// pump running, both windows and the session flags registered. Each test then takes away the part
// it is about.
class ImCallbacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_uiState = 2;
    g_receiveRunning = true;
    g_mainWindow = reinterpret_cast<CMainWindow*>(&g_fakeMainWindowObject);
    g_messageManager.SetMainWindowHandle(main_.hwnd());
    g_messageManager.SetVideoViewFlags(flags_);
    SetVideoViewWindow(video_.hwnd());
    g_messageManager.ClearRawMessages();
  }
  // Runs before the fixture's members are destroyed, so the globals let go of the window handles
  // and the flags while these still exist.
  void TearDown() override {
    g_messageManager.SetMainWindowHandle(nullptr);
    g_messageManager.SetVideoViewFlags(nullptr);
    SetVideoViewWindow(nullptr);
    g_mainWindow = nullptr;
    g_uiState = 1;
    g_receiveRunning = false;
    g_messageManager.ClearRawMessages();
  }

  RecordingWindow main_;
  RecordingWindow video_;
  // Shared with the message manager, so a test can change the flags after SetUp and the callbacks
  // see the change.
  std::shared_ptr<ImSessionFlags> flags_ = std::make_shared<ImSessionFlags>();
};

TIMMessage Custom(const std::string& data) {
  TIMMessage m;
  m.AddElem(TIMCustomElem(data));
  return m;
}

// The batch that arrives while the pump flag is off is discarded, not kept for later: once the
// flag is on again, only "3" is added after "1" and "2".
TEST_F(ImCallbacksTest, NewMessagesAreAppendedInOrderOnlyWhileTheReceivePumpRuns) {
  g_messageManager.m_messageCallBack.OnNewMessage({Custom("1"), Custom("2")});
  g_receiveRunning = false;
  g_messageManager.m_messageCallBack.OnNewMessage({Custom("dropped")});
  g_receiveRunning = true;
  g_messageManager.m_messageCallBack.OnNewMessage({Custom("3")});

  // The raw vector is also appended to from the SDK's thread, so it may be walked only while this
  // lock is held.
  EnterCriticalSection(&g_messageManager.m_rawLock);
  std::vector<std::string> data;
  for (const auto& m : g_messageManager.m_rawMessages) {
    data.push_back(static_cast<const TIMCustomElem*>(m.GetElem(0))->data());
  }
  LeaveCriticalSection(&g_messageManager.m_rawLock);
  EXPECT_EQ(data, (std::vector<std::string>{"1", "2", "3"}));
}

// One row of the connection table: the state to set up and the WPARAM expected from each callback,
// where nullopt means that no message may be sent.
struct ConnCase {
  const char* name;
  int uiState;
  bool mainWindow;
  bool flags;
  bool imLoggedIn;
  bool forceOffline;
  std::optional<WPARAM> connected;     // what OnConnected sends, if anything
  std::optional<WPARAM> disconnected;  // what OnDisconnected sends
  // Makes a failing case print its name instead of the raw bytes of the struct.
  friend void PrintTo(const ConnCase& c, std::ostream* os) { *os << c.name; }
};

class ImConnCallbackTest : public ImCallbacksTest, public ::testing::WithParamInterface<ConnCase> {};

TEST_P(ImConnCallbackTest, SendsTheConnectionStateOnlyWhenItShould) {
  const ConnCase& c = GetParam();
  g_uiState = c.uiState;
  // Only the object pointer is cleared; the window handle from SetUp stays registered. The missing
  // pointer alone has to silence both callbacks.
  if (!c.mainWindow) g_mainWindow = nullptr;
  if (!c.flags) g_messageManager.SetVideoViewFlags(nullptr);
  flags_->imLoggedIn = c.imLoggedIn;
  flags_->forceOffline = c.forceOffline;

  g_messageManager.m_connCallBack.OnConnected();
  // Read straight after the callback without waiting, so the message must have been handled by the
  // time OnConnected returns.
  auto got = main_.Got();
  ASSERT_EQ(got.size(), c.connected ? 1u : 0u);
  if (c.connected) {
    EXPECT_EQ(got[0], std::make_pair(WM_CLASS_IM_CONNECTION, *c.connected));
  }

  g_messageManager.m_connCallBack.OnDisconnected();
  got = main_.Got();
  // Got returns everything since the window was made, so the disconnect message sits behind the
  // connect message if there was one: index 1 for InClassroomLoggedIn.
  const std::size_t before = c.connected ? 1u : 0u;
  ASSERT_EQ(got.size(), before + (c.disconnected ? 1u : 0u));
  if (c.disconnected) {
    EXPECT_EQ(got[before], std::make_pair(WM_CLASS_IM_CONNECTION, *c.disconnected));
  }
  EXPECT_TRUE(video_.Got().empty());
}

// OnConnected needs only UI state 2 and the main window, so it still sends 1 without a login or
// without flags. OnDisconnected also needs the flags, a login and no earlier force-offline, which
// is why three rows expect 1 and then nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImConnCallbackTest,
    ::testing::Values(
        ConnCase{"InClassroomLoggedIn", 2, true, true, true, false, 1, 0},
        ConnCase{"StartPageSendsNothing", 1, true, true, true, false, std::nullopt, std::nullopt},
        ConnCase{"AfterForceOfflineNoDisconnectMessage", 2, true, true, true, true, 1, std::nullopt},
        ConnCase{"NotLoggedInNoDisconnectMessage", 2, true, true, false, false, 1, std::nullopt},
        ConnCase{"NoMainWindow", 2, false, true, true, false, std::nullopt, std::nullopt},
        ConnCase{"NoVideoView", 2, true, false, true, false, 1, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct OfflineCase {
  const char* name;
  int uiState;
  bool flags;
  bool imLoggedIn;
  bool inAvRoom;
  bool leaves;  // sets forceOffline and sends WM_CLASS_AV_LEAVE
  friend void PrintTo(const OfflineCase& c, std::ostream* os) { *os << c.name; }
};

class ImOfflineCallbackTest : public ImCallbacksTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(ImOfflineCallbackTest, LeavesTheRoomOnlyWhenLoggedInAndInTheRoom) {
  const OfflineCase& c = GetParam();
  g_uiState = c.uiState;
  if (!c.flags) g_messageManager.SetVideoViewFlags(nullptr);
  flags_->imLoggedIn = c.imLoggedIn;
  flags_->inAvRoom = c.inAvRoom;

  g_messageManager.m_offlineCallBack.OnForceOffline();
  // The fixture keeps its own reference, so the flag can be read even in the case that takes the
  // flags away from the manager; there it has to stay false.
  EXPECT_EQ(flags_->forceOffline.load(), c.leaves);
  const auto got = video_.Got();
  ASSERT_EQ(got.size(), c.leaves ? 1u : 0u);
  if (c.leaves) {
    EXPECT_EQ(got[0], std::make_pair(WM_CLASS_AV_LEAVE, WPARAM{0}));
  }
  EXPECT_TRUE(main_.Got().empty());
}

// The first row meets all four conditions; each later row breaks exactly one, so a check missing
// from the callback fails the row named after it.
INSTANTIATE_TEST_SUITE_P(Cases, ImOfflineCallbackTest,
                         ::testing::Values(OfflineCase{"LoggedInAndInRoom", 2, true, true, true, true},
                                           OfflineCase{"LoggedInNotInRoom", 2, true, true, false, false},
                                           OfflineCase{"NotLoggedIn", 2, true, false, true, false},
                                           OfflineCase{"StartPage", 1, true, true, true, false},
                                           OfflineCase{"NoVideoView", 2, false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImCallbacksTest, WindowsAlreadyDestroyedAreSafe) {
  flags_->imLoggedIn = true;
  flags_->inAvRoom = true;
  // Handles of windows that no longer exist.
  Handler none;
  // Real handles that are destroyed at once, so they are non-null but no longer name a window.
  HWND gone_main = MakeWindow(&none);
  HWND gone_video = MakeWindow(&none);
  DestroyWindow(gone_main);
  DestroyWindow(gone_video);
  g_messageManager.SetMainWindowHandle(gone_main);
  SetVideoViewWindow(gone_video);

  g_messageManager.m_connCallBack.OnConnected();
  g_messageManager.m_connCallBack.OnDisconnected();
  g_messageManager.m_offlineCallBack.OnForceOffline();
  // The flag is set although the leave message has no window to go to.
  EXPECT_TRUE(flags_->forceOffline);

  // A video view destroyed after the callback took its flags: the shared flags outlive it.
  std::weak_ptr<ImSessionFlags> weak = flags_;
  // Stands for a callback that is still working with the flags. Once the manager and the fixture
  // drop theirs, this is the last reference, and releasing it frees the flags.
  auto held = g_messageManager.GetVideoViewFlags();
  g_messageManager.SetVideoViewFlags(nullptr);
  flags_.reset();
  EXPECT_FALSE(weak.expired());
  held->forceOffline = false;
  held.reset();
  EXPECT_TRUE(weak.expired());
  // With no flags registered the callback has nothing to set and must return without sending.
  g_messageManager.m_offlineCallBack.OnForceOffline();
  EXPECT_TRUE(main_.Got().empty());
  EXPECT_TRUE(video_.Got().empty());
}

TEST_F(ImCallbacksTest, SdkDeliversIntoTheRawVectorOnItsOwnThread) {
  // Both clients connect through this one bus, which lets the second login push out the first.
  auto bus = std::make_shared<veko::im::GroupBus>();
  TIMManager sdk;
  sdk.SetTransportFactory([bus] { return std::make_unique<veko::im::BusTransport>(bus); });
  ASSERT_EQ(sdk.Init(), 0);
  sdk.SetMessageCallBack(&g_messageManager.m_messageCallBack);
  sdk.SetConnCallBack(&g_messageManager.m_connCallBack);
  sdk.SetForceOfflineCallback(&g_messageManager.m_offlineCallBack);

  struct Done : TIMCallBack {
    // -1 means no answer yet. It is atomic because the test polls it while the SDK may answer from
    // another thread.
    std::atomic<int> code{-1};
    void OnSuccess() override { code = 0; }
    void OnError(int c, const std::string&) override { code = c; }
  } login;
  sdk.Login(1, TIMUser{"815", "1", "teacher"}, "sig", &login);
  for (int i = 0; i < 500 && login.code < 0; ++i) std::this_thread::sleep_for(2ms);
  ASSERT_EQ(login.code, 0);
  // Only one client is logged in, so the single raw message is the sender's own, come back through
  // the bus.
  sdk.GetConversation(kCnvGroup, "G").SendMsg(Custom("{\"type\":\"online\"}\n"), &g_messageManager.m_sendCallBack);
  for (int i = 0; i < 500 && g_messageManager.RawMessageCount() == 0; ++i) std::this_thread::sleep_for(2ms);
  ASSERT_EQ(g_messageManager.RawMessageCount(), 1u);

  // The same session taken by a second login: the callback leaves the room.
  flags_->imLoggedIn = true;
  flags_->inAvRoom = true;
  TIMManager second;
  second.SetTransportFactory([bus] { return std::make_unique<veko::im::BusTransport>(bus); });
  second.Init();
  Done login2;
  second.Login(1, TIMUser{"815", "1", "teacher"}, "sig", &login2);
  for (int i = 0; i < 500 && video_.Got().empty(); ++i) std::this_thread::sleep_for(2ms);
  EXPECT_EQ(video_.Got(), (std::vector<std::pair<UINT, WPARAM>>{{WM_CLASS_AV_LEAVE, 0}}));
  EXPECT_TRUE(flags_->forceOffline);
  // Both clients are shut down before TearDown resets the globals that their callbacks read.
  sdk.Uninit();
  second.Uninit();
}

}  // namespace
