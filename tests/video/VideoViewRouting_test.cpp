// The video view's window side: the timers that fetch or drop the teacher's video, the teacher's
// screen offer before class, the layout, the remote view, the microphone, the device lists and
// combos, F2 push-to-talk and the double click.
#include "media/av/DeviceComboList.h"
#include "media/av/DeviceOpNotice.h"
#include "platform/dui/CComboUI.h"
#include "platform/win32/Utf8.h"
#include "tests/video/VideoViewFixture.h"

namespace {

using namespace videotest;

class VideoViewRoutingTest : public VideoViewFixture {
 public:
  // Where a render sits in the video view's client area.
  RECT Placement(VideoRender* render) {
    // GetWindowRect answers in screen coordinates. Mapping from the null window to the view treats
    // the RECT as two points, which makes the result independent of where the host window stands.
    RECT rc{};
    GetWindowRect(render->GetSafeHwnd(), &rc);
    MapWindowPoints(nullptr, view.GetHWND(), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
  }
  int Count(const std::vector<UINT>& got, UINT message) { return static_cast<int>(std::count(got.begin(), got.end(), message)); }
  static std::vector<std::wstring> Texts(CComboUI& combo) {
    std::vector<std::wstring> out;
    for (int i = 0; i < combo.GetCount(); ++i) out.emplace_back(combo.GetItemAt(i)->GetText().str());
    return out;
  }
};

// ---- Timers --------------------------------------------------------------------------------------

struct ScreenOfferCase {
  // One row of the offer test. `switches` says whether the offer is expected to move g_classState
  // to 1 five seconds later, with the messages and timers that go with it.
  const char* name;
  int role;
  int classState;
  bool switches;
  bool requestsAtOnce;  // in class the offered screen is asked for without waiting
};

class TeacherScreenOfferTest : public VideoViewRoutingTest, public ::testing::WithParamInterface<ScreenOfferCase> {};

// Runs the offer on the virtual clock: nothing may change at 4990 ms, and the switch is due at
// 5000 ms. The later steps then check which timers are left running and that the switch does not
// repeat.
TEST_P(TeacherScreenOfferTest, BeforeClassTheOfferWithoutAHeartbeatStartsTheClass) {
  const ScreenOfferCase& c = GetParam();
  g_userManager.SetRole(c.role);
  EnterClass();
  g_classState = c.classState;
  SetTimer(main, 10010, 1000, nullptr);  // the classroom's countdown
  // Entering the class may already have requested views, so only the difference from this count is
  // checked.
  const int before = control->CallCount(nullptr, Op::RequestViewList);
  // Posted, not sent: the view handles it when Settle pumps the queue. Settle leaves the virtual
  // clock alone, so the five seconds have not begun to pass.
  PostMessageW(view.GetHWND(), WM_CLASS_AV_TEACHER_SCREEN, 0, 0);
  Settle(20);
  EXPECT_EQ(control->CallCount(nullptr, Op::RequestViewList) - before, c.requestsAtOnce ? 1 : 0);
  Advance(4990);
  EXPECT_EQ(g_classState, c.classState);
  // Drops the countdown ticks of the first 4990 ms, so the timer counts below cover only what
  // follows.
  mainTimers.clear();
  Advance(10);
  // A new baseline, taken after the switch, so that the periodic requests are counted apart from
  // earlier ones.
  const int requests = control->CallCount(nullptr, Op::RequestViewList);
  EXPECT_EQ(Count(mainMessages, WM_CLASS_BEGIN_SCREEN_SHARE_RECV), c.switches ? 1 : 0);
  EXPECT_EQ(Count(mainMessages, WM_CLASS_IN_UPDATE_WINDOW), c.switches ? 1 : 0);
  // The page script runs only for role 2. A student (role 3) switches as well, but lastScript
  // stays empty.
  EXPECT_EQ(classroom.Count(L"RunPageScript"), c.switches && c.role == 2 ? 1 : 0);
  if (c.switches) {
    EXPECT_EQ(g_classState, 1);
    EXPECT_EQ(classroom.lastScript, c.role == 2 ? L"window.setClassStatus(1);" : L"");
  } else {
    EXPECT_EQ(g_classState, c.classState);
  }
  // The main window: the class clock 10002 runs, the countdown 10010 stopped.
  Advance(1000);
  // Where no switch happened the countdown must still tick, which shows that it is the switch that
  // stops it.
  EXPECT_EQ(std::count(mainTimers.begin(), mainTimers.end(), 10010u), c.switches ? 0 : 1);
  EXPECT_EQ(std::count(mainTimers.begin(), mainTimers.end(), 10002u), c.switches ? 1 : 0);
  // 10003 asks for the teacher's views every 2 s and keeps running.
  Advance(2000);
  // Stepped twice by 2 s and not once by 4 s: Win32 does not pile up WM_TIMER messages of one
  // timer, so a single jump could show just one tick.
  Advance(2000);
  EXPECT_EQ(control->CallCount(nullptr, Op::RequestViewList) - requests, c.switches ? 2 : 0);
  // Fires once.
  Advance(5000);
  // mainMessages is never cleared, so a total of 1 after five more seconds means the offer was not
  // acted on again.
  EXPECT_EQ(Count(mainMessages, WM_CLASS_BEGIN_SCREEN_SHARE_RECV), c.switches ? 1 : 0);
  // Both timers repeat until killed. Killing one that is already gone merely fails, so this suits
  // the cases with and without a switch.
  KillTimer(main, 10010);
  KillTimer(view.GetHWND(), CVideoViewDlg::kRequestViewsTimer);
}

// Role 1 never switches, in class or out. A student already in class does not switch either, but
// is the one case that requests the views at once. The names become part of the gtest names, so
// they must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cases, TeacherScreenOfferTest,
                         ::testing::Values(ScreenOfferCase{"Student", 3, 0, true, false},
                                           ScreenOfferCase{"Assistant", 2, 0, true, false},
                                           ScreenOfferCase{"Teacher", 1, 0, false, false},
                                           ScreenOfferCase{"TeacherInClass", 1, 1, false, false},
                                           ScreenOfferCase{"StudentInClass", 3, 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoViewRoutingTest, TheCancelTimerFiresOnce) {
  const HWND remote = view.m_remoteCameraRender->GetSafeHwnd();
  SetTimer(view.GetHWND(), CVideoViewDlg::kCancelViewsTimer, 1000, nullptr);
  Advance(1000);  // nothing shown: nothing to cancel, and the timer is gone
  // The flag and the window are set by hand, so no room or video is needed. The 3 s that follow
  // are three periods of the timer: had it survived its first tick, the view would be hidden by
  // then.
  view.m_remoteViewShown = true;
  ShowWindow(remote, SW_SHOW);
  Advance(3000);
  EXPECT_TRUE(IsWindowVisible(remote));
  // With the view shown, the tick hides it.
  SetTimer(view.GetHWND(), CVideoViewDlg::kCancelViewsTimer, 1000, nullptr);
  Advance(1000);
  EXPECT_FALSE(IsWindowVisible(remote));
}

// ---- Remote view ---------------------------------------------------------------------------------

TEST_F(VideoViewRoutingTest, TheRemoteViewIsShownByWParamZeroAndClearedWithIt) {
  const HWND remote = view.m_remoteCameraRender->GetSafeHwnd();
  SendMessageW(view.GetHWND(), WM_CLASS_AV_SHOW_REMOTE_VIEW, 1, 0);
  EXPECT_FALSE(view.m_remoteViewShown);
  EXPECT_FALSE(IsWindowVisible(remote));
  SendMessageW(view.GetHWND(), WM_CLASS_AV_SHOW_REMOTE_VIEW, 0, 0);
  EXPECT_TRUE(view.m_remoteViewShown);
  EXPECT_TRUE(IsWindowVisible(remote));
  view.m_remoteCameraRender->SetIdentifier("teacher1");
  // Clearing empties the identifier with wParam 1 as well. Only wParam 0 also resets the shown
  // flag, which the second message checks.
  SendMessageW(view.GetHWND(), WM_CLASS_AV_CLEAR_REMOTE_VIEW, 1, 0);
  EXPECT_TRUE(view.m_remoteViewShown);  // other wParams keep it
  EXPECT_EQ(view.m_remoteCameraRender->GetIdentifier(), "");
  SendMessageW(view.GetHWND(), WM_CLASS_AV_CLEAR_REMOTE_VIEW, 0, 0);
  EXPECT_FALSE(view.m_remoteViewShown);
}

TEST_F(VideoViewRoutingTest, TheTeachersCameraAndScreenAreRequested) {
  EnterClass();
  SendMessageW(view.GetHWND(), WM_CLASS_AV_REQUEST_TEACHER_VIEWS, 0, 0);
  // The request completes through later messages, so the queue must be pumped until both views are
  // listed.
  ASSERT_TRUE(PumpUntil([&] {
    std::vector<std::string> ids;
    std::vector<av::View> views;
    view.m_sdkWrapper.GetRequestedViews(ids, views);
    return ids.size() == 2;
  }));
  std::vector<std::string> ids;
  std::vector<av::View> views;
  view.m_sdkWrapper.GetRequestedViews(ids, views);
  // The two lists run in parallel, one identifier per view, so the teacher appears twice: first
  // for the camera, then for the screen.
  EXPECT_EQ(ids, (std::vector<std::string>{"teacher1", "teacher1"}));
  EXPECT_EQ(views[0].video_src_type, av::VIDEO_SRC_TYPE_CAMERA);
  EXPECT_EQ(views[1].video_src_type, av::VIDEO_SRC_TYPE_SCREEN);
}

// ---- Layout --------------------------------------------------------------------------------------

TEST_F(VideoViewRoutingTest, LayoutPutsTheScreenUnderTheWholeAreaAndTheCameraInTheCorner) {
  struct Case {
    const char* name;
    int role;
    bool normalLayout;
  };
  // The renders are first moved to a known wrong place, 100 x 100 at (5, 5), in each round. A
  // layout that does nothing is then told apart from one that leaves the previous round's result.
  for (const Case c : {Case{"student", 3, false}, Case{"teacher", 1, false}, Case{"normal layout", 3, true}}) {
    g_userManager.SetRole(c.role);
    classroom.normalLayout = c.normalLayout;
    for (VideoRender* r : {view.m_ownCameraRender.get(), view.m_remoteCameraRender.get(), view.m_screenRender.get()})
      SetWindowPos(r->GetSafeHwnd(), nullptr, 5, 5, 100, 100, SWP_NOZORDER);
    SendMessageW(view.GetHWND(), WM_MOVE, 0, 0);
    // Role 1 has its own camera in the corner, the others the remote one.
    VideoRender* camera = c.role == 1 ? view.m_ownCameraRender.get() : view.m_remoteCameraRender.get();
    const RECT cam = Placement(camera), screen = Placement(view.m_screenRender.get());
    // In the normal layout the view must leave its renders alone: the left edge stays at 5 and the
    // right edge at 5 + 100 = 105.
    if (c.normalLayout) {
      EXPECT_EQ(cam.left, 5) << c.name;
      EXPECT_EQ(screen.right, 105) << c.name;
      continue;
    }
    // The 176 x 132 camera keeps 10 pixels from the right and bottom edges of the 640 x 480 area:
    // 640 - 176 - 10 = 454 and 480 - 132 - 10 = 338.
    EXPECT_EQ(cam.left, 454) << c.name;
    EXPECT_EQ(cam.top, 338) << c.name;
    EXPECT_EQ(cam.right - cam.left, 176) << c.name;
    EXPECT_EQ(cam.bottom - cam.top, 132) << c.name;
    EXPECT_EQ(screen.left, 0) << c.name;
    EXPECT_EQ(screen.top, 0) << c.name;
    EXPECT_EQ(screen.right, 640) << c.name;
    EXPECT_EQ(screen.bottom, 480) << c.name;
  }
}

// ---- Microphone ----------------------------------------------------------------------------------

TEST_F(VideoViewRoutingTest, TheMicrophoneFlagFollowsTheRequestUntilTheRoomRefusesIt) {
  SendMessageW(view.GetHWND(), WM_CLASS_AV_OPEN_MIC, 0, 0);  // not in a room: nothing opens
  EXPECT_TRUE(view.m_micOn);
  // In this notice wParam is the result, 0 for success, and lParam tells an open (1) from a close
  // (0). Only a failed open clears the flag.
  SendMessageW(view.GetHWND(), WM_CLASS_AV_MIC_OPERATED, 0, 1);  // opened
  EXPECT_TRUE(view.m_micOn);
  SendMessageW(view.GetHWND(), WM_CLASS_AV_MIC_OPERATED, 1003, 0);  // a failed close
  EXPECT_TRUE(view.m_micOn);
  SendMessageW(view.GetHWND(), WM_CLASS_AV_MIC_OPERATED, 1003, 1);  // refused
  EXPECT_FALSE(view.m_micOn);
  // The open raises the flag again, so that false afterwards is the close's doing.
  SendMessageW(view.GetHWND(), WM_CLASS_AV_OPEN_MIC, 0, 0);
  SendMessageW(view.GetHWND(), WM_CLASS_AV_CLOSE_MIC, 0, 0);
  EXPECT_FALSE(view.m_micOn);
}

// ---- Devices -------------------------------------------------------------------------------------

TEST_F(VideoViewRoutingTest, RoomEntryFillsTheCombosAndTakesTheStoredDevice) {
  CComboUI camera, mic, player;
  classroom.combos = {{L"combocamrea", &camera}, {L"combomic", &mic}, {L"comboplayer", &player}};
  // The context is made by hand so that the second microphone exists before room entry fills the
  // combos.
  ASSERT_EQ(view.m_sdkWrapper.CreateContext(), 0);
  control->AddDevice(nullptr, av::DEVICE_MIC, "mic-b", "USB 话筒");
  // The id and the index disagree on purpose: mic-b is at index 1, while micid says 0. The
  // temporary stream closes at the end of the statement, so the file is complete before the class
  // is entered.
  std::ofstream(kFolder + "config/derviceconfig.ini") << "[Config]\r\nmicdev=mic-b\r\nmicid=0\r\nplayerid=7\r\n";
  EnterClass();
  std::filesystem::remove(kFolder + "config/derviceconfig.ini");
  EXPECT_EQ(Texts(camera), (std::vector<std::wstring>{L"Loopback camera"}));
  EXPECT_EQ(Texts(mic), (std::vector<std::wstring>{L"(Windows默认设备)Loopback microphone", L"USB 话筒"}));
  // On room entry the tooltip of an item after the first is the device id. The first item repeats
  // its prefixed text instead.
  EXPECT_EQ(mic.GetItemAt(1)->GetToolTip(), L"mic-b");
  EXPECT_EQ(mic.GetItemAt(0)->GetToolTip(), L"(Windows默认设备)Loopback microphone");
  EXPECT_EQ(mic.GetItemAt(1)->GetTag(), 1u);
  EXPECT_EQ(mic.GetCurSel(), 1);  // the stored id wins over the stored index
  EXPECT_EQ(view.m_sdkWrapper.GetMicId(), "mic-b");
  EXPECT_EQ(player.GetCurSel(), 0);  // index 7 is out of range
  EXPECT_EQ(camera.GetCurSel(), 0);
}

TEST_F(VideoViewRoutingTest, AMicrophoneNoticeRefillsTheComboAndSelectsTheCurrentDevice) {
  CComboUI mic;
  classroom.combos = {{L"combomic", &mic}};
  EnterClass();
  control->RemoveDevice(nullptr, "loopback-mic-0");
  control->AddDevice(nullptr, av::DEVICE_MIC, "mic-a", "A");
  control->AddDevice(nullptr, av::DEVICE_MIC, "mic-b", "B");
  ASSERT_TRUE(PumpUntil([&] { return mic.GetCount() == 2; }));
  // Three device changes were made, and the count can reach 2 before the last notice is handled.
  // Settling lets the rest arrive before the contents are checked.
  Settle();
  EXPECT_EQ(Texts(mic), (std::vector<std::wstring>{L"(Windows默认设备)A", L"B"}));
  EXPECT_EQ(mic.GetItemAt(0)->GetToolTip(), L"(Windows默认设备)A");
  // Unlike the filling at room entry, a refill after a notice puts the device name in the tooltip,
  // not the id.
  EXPECT_EQ(mic.GetItemAt(1)->GetToolTip(), L"B");
  EXPECT_EQ(mic.GetItemAt(0)->GetTag(), 0u);
  EXPECT_EQ(mic.GetItemAt(1)->GetTag(), 1u);
  EXPECT_EQ(mic.GetCurSel(), 0);
  // The current device is selected, not simply the first; the list is refilled even when empty.
  ASSERT_EQ(view.m_sdkWrapper.SetMicId("mic-b"), 0);
  control->RemoveDevice(nullptr, "mic-a");
  ASSERT_TRUE(PumpUntil([&] { return mic.GetCount() == 1; }));
  // The default-device prefix goes with the first position, not with a device: B had none while A
  // stood before it.
  EXPECT_EQ(Texts(mic), (std::vector<std::wstring>{L"(Windows默认设备)B"}));
  control->RemoveDevice(nullptr, "mic-b");
  ASSERT_TRUE(PumpUntil([&] { return mic.GetCount() == 0; }));
  EXPECT_TRUE(view.m_micList.empty());
  // A name that is no UTF-8 shows replacement characters.
  control->AddDevice(nullptr, av::DEVICE_MIC, "mic-c", "Mic\xFF\xFE");
  ASSERT_TRUE(PumpUntil([&] { return mic.GetCount() == 1; }));
  EXPECT_EQ(Texts(mic), (std::vector<std::wstring>{L"(Windows默认设备)Mic\uFFFD\uFFFD"}));
}

TEST_F(VideoViewRoutingTest, NoticesOfOtherKindsAndNullNoticesAreDropped) {
  auto* other = new DeviceOpNotice;
  other->kind = 7;
  SendMessageW(view.GetHWND(), WM_CLASS_AV_AUDIO_DEVICE_DETECTED, 0, reinterpret_cast<LPARAM>(other));
  SendMessageW(view.GetHWND(), WM_CLASS_AV_AUDIO_DEVICE_DETECTED, 0, 0);
  // The count starts at this test's log mark. One line for two messages means that the null notice
  // is not logged as a dropped kind.
  EXPECT_EQ(LogLines("audio device notice of kind 7 dropped"), 1);
}

TEST(DeviceComboListTest, TheStoredChoiceIsTheListedIdElseAValidIndexElseTheFirst) {
  const std::vector<AvDeviceEntry> devices{{"a", "A"}, {"b", "B"}, {"c", "C"}};
  struct Case {
    const char* name;
    const char* ini;
    int expected;
  };
  // With three devices the valid indexes are 0 to 2, so 3 and -1 both fall back to 0. "1x" is
  // rejected as a whole and not read as 1, and an unknown id still lets a valid index decide.
  const Case cases[] = {
      {"id", "micdev=c\r\nmicid=1", 2},     {"unknown id, index", "micdev=zz\r\nmicid=1", 1},
      {"index", "micid=2", 2},              {"out of range", "micid=3", 0},
      {"negative", "micid=-1", 0},          {"not a number", "micid=1x", 0},
      {"missing", "", 0},                   {"empty", "micid=", 0},
  };
  const std::string file = kFolder + "config/stored_choice.ini";
  for (const Case& c : cases) {
    // Opening the stream truncates the file, so no key of the previous case is left over.
    std::ofstream(file) << "[Config]\r\n" << c.ini << "\r\n";
    EXPECT_EQ(DeviceComboList::StoredIndex(Utf8::ToWide(file), L"micdev", L"micid", devices), c.expected) << c.name;
  }
  // An empty list also gives 0, which is then no usable index.
  EXPECT_EQ(DeviceComboList::StoredIndex(Utf8::ToWide(file), L"micdev", L"micid", {}), 0);
  std::filesystem::remove(file);
}

TEST_F(VideoViewRoutingTest, TheDeviceCheckAppliesTheChoicesAndShowsTheDialog) {
  CComboUI camera, mic;
  classroom.combos = {{L"combocamrea", &camera}, {L"combomic", &mic}};
  g_userManager.SetRole(1);
  EnterClass();
  view.OpenDeviceCheck();
  EXPECT_EQ(classroom.Count(L"OpenOwnCamera"), 1);
  EXPECT_EQ(classroom.Count(L"ShowDeviceDialog"), 1);
  EXPECT_EQ(camera.GetCurSel(), 0);
  EXPECT_EQ(mic.GetCurSel(), 0);
  // For role 3 the dialog is shown again but the camera is not opened: its count stays at 1 while
  // the dialog's goes to 2.
  g_userManager.SetRole(3);
  view.OpenDeviceCheck();
  EXPECT_EQ(classroom.Count(L"OpenOwnCamera"), 1);
  EXPECT_EQ(classroom.Count(L"ShowDeviceDialog"), 2);
}

// ---- F2 push-to-talk -------------------------------------------------------------------------------

struct F2Case {
  // One row of the hot key test. `counted` and `opens` are separate because a press can be counted
  // without opening the microphone.
  const char* name;
  int role;
  int speakMode;
  int uiState;
  bool f2Enabled;
  bool mixerOn;
  int counted;  // of three presses
  bool opens;
  const wchar_t* image;
};

class F2HotKeyTest : public VideoViewRoutingTest, public ::testing::WithParamInterface<F2Case> {};

TEST_P(F2HotKeyTest, HoldingF2CountsEveryRepeatAndOpensTheMicrophoneOnce) {
  const F2Case& c = GetParam();
  g_userManager.SetRole(c.role);
  EnterClass();
  g_speakMode = c.speakMode;
  g_uiState = c.uiState;
  classroom.f2SpeakEnabled = c.f2Enabled;
  classroom.mixerMicOn = c.mixerOn;
  const HWND own = view.m_ownCameraRender->GetSafeHwnd();
  const WPARAM id = static_cast<WPARAM>(g_f2HotKeyAtom.load());
  // An id of 0 would mean that no hot key atom exists, and the messages below would prove nothing.
  ASSERT_NE(id, 0u);
  SendMessageW(own, WM_HOTKEY, id + 1, MAKELPARAM(0, VK_F2));  // another hot key
  SendMessageW(view.m_screenRender->GetSafeHwnd(), WM_HOTKEY, id, 0);  // another window
  EXPECT_EQ(classroom.Count(L"CountF2Press"), 0);
  // Three messages with no release between them stand for a held key: each repeat is counted, but
  // the microphone opens and the image changes just once.
  for (int i = 0; i < 3; ++i) SendMessageW(own, WM_HOTKEY, id, MAKELPARAM(0, VK_F2));
  EXPECT_EQ(classroom.Count(L"CountF2Press"), c.counted);
  EXPECT_EQ(view.m_micOn.load(), c.opens);
  EXPECT_EQ(classroom.Count(L"SetF2SpeakImage"), c.opens ? 1 : 0);
  // Guarded because `image` is null in the cases that do not open, and a wstring must not be
  // compared with a null pointer.
  if (c.opens) EXPECT_EQ(classroom.lastImage, c.image);
  // Neither SetUp nor TearDown touches this global, so it is put back here for the tests that
  // follow.
  g_speakMode = 1;
}

// Role 1 opens the microphone even with F2 speaking disabled, and gets another image. A student
// needs both that setting and the mixer's microphone, yet the press counts without them. In speak
// mode 1 or UI state 1 the key is ignored altogether.
INSTANTIATE_TEST_SUITE_P(
    Cases, F2HotKeyTest,
    ::testing::Values(F2Case{"StudentGivenTheMicrophone", 3, 2, 2, true, true, 3, true, L"f_45.png"},
                      F2Case{"TeacherOrAssistant", 1, 2, 2, false, true, 3, true, L"1-4.png"},
                      F2Case{"StudentNotGivenTheMicrophone", 3, 2, 2, false, true, 3, false, nullptr},
                      F2Case{"MixerMicrophoneOff", 3, 2, 2, true, false, 3, false, nullptr},
                      F2Case{"FreeSpeaking", 3, 1, 2, true, true, 0, false, nullptr},
                      F2Case{"OutsideTheClassroom", 3, 2, 1, true, true, 0, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Double click -------------------------------------------------------------------------------------

TEST_F(VideoViewRoutingTest, ADoubleClickTogglesTheFullScreenLayoutExceptForTheTeacher) {
  std::vector<UINT> got;
  // Only messages from WM_USER up are kept, which leaves out the system messages the window also
  // receives.
  Handler buttonsHandler = [&](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg >= WM_USER) got.push_back(msg);
    return DefWindowProcW(h, msg, wp, lp);
  };
  const HWND buttons = MakeWindow(&buttonsHandler);
  classroom.fullScreenButtons = buttons;
  const HWND screen = view.m_screenRender->GetSafeHwnd();
  SendMessageW(screen, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
  // The visible enlarge button decides the direction: while it shows, a double click sends the
  // enlarge message, and once it is hidden the shrink message. The third click, as role 1, adds
  // nothing, so three clicks leave two messages.
  classroom.enlargeVisible = false;
  SendMessageW(screen, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
  g_userManager.SetRole(1);
  SendMessageW(screen, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
  EXPECT_EQ(got, (std::vector<UINT>{WM_CLASS_VIDEO_ENLARGE, WM_CLASS_VIDEO_SHRINK}));
  // The window was given a pointer to the local handler, so it must be gone before this function
  // returns.
  DestroyWindow(buttons);
}

}  // namespace
