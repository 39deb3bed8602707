// SdkWrapper against the loopback SDK: context, room, views, devices and frame routing.
#include "media/av/SdkWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <thread>

#include "media/av/VideoViewWindow.h"
#include "classroom/WindowMessages.h"
#include "media/av/DeviceOpNotice.h"
#include "media/av/ScreenFrameSize.h"
#include "media/im/UserManager.h"
#include "platform/win32/windows.h"
#include "tests/av/AvTestSupport.h"
#include "tests/fixtures/MessageRecorderWindow.h"

namespace {

// Before main: the program folder (and so the SDK's backend) is decided at its first use.
const std::string kFolder = [] {
  const std::string folder = avtest::MakeProgramFolder("[Config]\r\nAvBackend=loopback\r\n", true);
  avtest::UseProgramFolder(folder);
  return folder;
}();

using Op = av::AVLoopbackControl::Op;

// Looks the control up by name at run time, so the test needs no import for it. The result is null
// when the DLL does not export the function, which SetUp turns into a failed test. The module
// reference taken here is not given back, so the library stays loaded and the pointer stays usable
// between tests.
av::AVLoopbackControl* Control() {
  HMODULE module = LoadLibraryA("qavsdk.dll");
  auto get = reinterpret_cast<AVAPI_GetLoopbackControlFn>(GetProcAddress(module, "AVAPI_GetLoopbackControl"));
  return get ? get() : nullptr;
}

// Describes one remote frame for SendRemote. The parameter tables fill it by position, as in
// {"teacher1", 1, 4, 2, 8, 23}, so the order of the fields must not change. A field left out keeps
// its default, and {"teacher1"} alone is a well-formed 4 x 2 camera frame of 24 bytes.
struct Frame {
  std::string identifier;
  int src = av::VIDEO_SRC_TYPE_CAMERA;
  int width = 4;
  int height = 2;
  int color = av::COLOR_FORMAT_RGB24;
  int size = -1;  // -1: width x height x 3
  // False sends a null data pointer while the stated size stays as it would be with pixels.
  bool pixels = true;
};

// Fixture for the tests below. A wrapper call returns at once with 0 when it is accepted; what
// came of it arrives later as a window message in the recorder, with the result in wParam. Tests
// therefore check the return value first, then wait for the message, then look at the state.
class SdkWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetVideoViewWindow(recorder.Handle());
    // Role 3 is the student here, 2 the assistant and 1 the teacher. The user manager is global
    // and keeps what the last test set, so role and teacher are written again for each test. A
    // test that needs another role sets it before StartAndEnter.
    g_userManager.SetRole(3);
    g_userManager.SetTeacherId(CString(L"teacher1"));
    wrapper = std::make_unique<SdkWrapper>(&views);
    control = Control();
    ASSERT_NE(control, nullptr);
  }
  void TearDown() override {
    // The wrapper goes first, while the window and the views still exist, and the notices are
    // freed after it, when this wrapper can no longer post another one.
    wrapper.reset();
    SetVideoViewWindow(nullptr);
    // The video view frees the notices it receives; here the recorder received them.
    for (const auto& m : recorder.Messages())
      if (m.message == WM_CLASS_AV_AUDIO_DEVICE_DETECTED) delete reinterpret_cast<DeviceOpNotice*>(m.lParam);
  }

  std::size_t Count(UINT message) const { return recorder.Values(message).size(); }
  // Counts messages since the start of the test, not since the last wait. A test that expects one
  // more of a kind it may already have received must take Count first and wait for that number
  // plus one.
  bool WaitCount(UINT message, std::size_t n) {
    return avtest::WaitUntil([&] { return Count(message) >= n; });
  }
  // The wParam of the newest message of this kind. At least one must have arrived, since back() on
  // an empty list is undefined; callers assert WaitCount first.
  WPARAM Last(UINT message) const { return recorder.Values(message).back(); }
  // Needed before checking that something did not happen: there is no message to wait for then, so
  // the SDK's work and the posted messages get time to arrive first.
  void Flush() {
    control->Flush(nullptr);
    // Posted messages reach the recorder on its own thread: let them land.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }

  // Waits for the completion message but does not judge its result; StartAndEnter does that. The
  // helper returns void because the ASSERT macros leave a function with a plain return.
  void Start() {
    ASSERT_EQ(0, wrapper->CreateContext());
    av::StartParam param;
    param.sdk_app_id = 1400;
    param.identifier = "student1";
    param.user_sig = "signature";
    ASSERT_EQ(0, wrapper->StartContext(param));
    ASSERT_TRUE(WaitCount(WM_CLASS_AV_CONTEXT_STARTED, 1));
  }
  void StartAndEnter() {
    Start();
    ASSERT_EQ(0u, Last(WM_CLASS_AV_CONTEXT_STARTED));
    av::EnterRoomParam room;
    room.relation_id = 4321;
    room.auth_bits = 0xAB;
    ASSERT_EQ(0, wrapper->EnterRoom(room));
    ASSERT_TRUE(WaitCount(WM_CLASS_AV_ROOM_ENTERED, 1));
    ASSERT_EQ(0u, Last(WM_CLASS_AV_ROOM_ENTERED));
    // Entering the room can set off more work than its completion message. Letting it settle gives
    // tests a quiet start, so that counts taken next are not disturbed by the entry itself.
    Flush();
  }
  void SendRemote(const Frame& f) {
    // Width and height are raised to at least 1 so that a frame with a zero side still has a real
    // buffer. For 0 x 2 the buffer holds 1 x 2 x 3 = 6 bytes while the stated size is 0, so the
    // frame has to be refused for its size and not for a null pointer.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(std::max(f.width, 1)) * std::max(f.height, 1) * 3, 7);
    av::VideoFrame frame;
    frame.identifier = f.identifier;
    frame.desc.src_type = f.src;
    frame.desc.width = f.width;
    frame.desc.height = f.height;
    frame.desc.color_format = f.color;
    frame.data = f.pixels ? data.data() : nullptr;
    frame.data_size = f.size >= 0 ? static_cast<std::uint32_t>(f.size) : static_cast<std::uint32_t>(f.width * f.height * 3);
    // A stated size above the real one gets a buffer that long, so a reader that trusts data_size
    // stays inside it: 25 bytes for a 4 x 2 frame grows the buffer from 24 to 25. The pointer is
    // taken again because resize may move the data.
    if (frame.data_size > data.size()) {
      data.resize(frame.data_size);
      frame.data = f.pixels ? data.data() : nullptr;
    }
    control->InjectRemoteFrame(nullptr, frame);
  }
  // A local frame names no sender; its source goes in as a separate argument. The stated size
  // matches width x height x 3, so these frames are well formed by construction.
  void SendLocal(int src, int width, int height) {
    std::vector<std::uint8_t> data(static_cast<std::size_t>(width) * height * 3, 9);
    av::VideoFrame frame;
    frame.desc.width = width;
    frame.desc.height = height;
    frame.data = data.data();
    frame.data_size = static_cast<std::uint32_t>(data.size());
    control->InjectLocalFrame(nullptr, src, frame);
  }
  // The teacher offers camera and screen; the wrapper takes both into its requested lists.
  void OfferTeacherVideo() {
    control->InjectSemiAutoOffer(nullptr, av::VIDEO_SRC_TYPE_CAMERA, {"teacher1"});
    control->InjectSemiAutoOffer(nullptr, av::VIDEO_SRC_TYPE_SCREEN, {"teacher1"});
    Flush();
  }
  // GetRequestedViews fills two parallel lists, where entry i of one belongs to entry i of the
  // other. They are joined into pairs of identifier and source type so that a test can compare
  // content and order in one step. Source 1 is the camera and 2 the screen.
  std::vector<std::pair<std::string, int>> Requested() const {
    std::vector<std::string> ids;
    std::vector<av::View> views;
    wrapper->GetRequestedViews(ids, views);
    std::vector<std::pair<std::string, int>> out;
    for (std::size_t i = 0; i < ids.size(); ++i) out.emplace_back(ids[i], views[i].video_src_type);
    return out;
  }

  // Declared before the wrapper, which holds a pointer to it: members are destroyed in reverse
  // order, so the views outlive the wrapper even without TearDown.
  avtest::FakeViews views;
  vekotest::MessageRecorderWindow recorder;
  std::unique_ptr<SdkWrapper> wrapper;
  av::AVLoopbackControl* control = nullptr;
};

// ---- Context start ----------------------------------------------------------------------------

struct StartCase {
  // Also becomes the end of the test's name, so it must be unique within its table and made of
  // letters, digits or underscores, as GoogleTest requires.
  const char* name;
  int forced;  // -1: none
  bool missingAudio;
  bool missingVideo;
  // The wParam of the completion message, not the return value of StartContext, which is 0 in each
  // case.
  WPARAM expected;
  friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class SdkWrapperStartTest : public SdkWrapperTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SdkWrapperStartTest, ContextStartedCarriesTheResult) {
  const StartCase& c = GetParam();
  ASSERT_EQ(0, wrapper->CreateContext());
  // The forced result is used up by the next operation of that kind, so it has to be set before
  // StartContext and, like the missing controls, after the context exists.
  if (c.forced >= 0) control->SetNextResult(nullptr, Op::Start, c.forced);
  control->SetMissingControls(nullptr, c.missingAudio, c.missingVideo);
  av::StartParam param;
  param.identifier = "student1";
  ASSERT_EQ(0, wrapper->StartContext(param));
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_CONTEXT_STARTED, 1));
  EXPECT_EQ(c.expected, Last(WM_CLASS_AV_CONTEXT_STARTED));
}

// An SDK error is passed on unchanged: 1003 goes in and 1003 comes out. When the SDK reports
// success but the audio or video control is absent, the wrapper reports 1 itself, because a
// context without either of them does not count as started.
INSTANTIATE_TEST_SUITE_P(Cases, SdkWrapperStartTest,
                         ::testing::Values(StartCase{"Ok", -1, false, false, 0},
                                           StartCase{"SdkError", 1003, false, false, 1003},
                                           StartCase{"NoAudioControl", -1, true, false, 1},
                                           StartCase{"NoVideoControl", -1, false, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Not ready ------------------------------------------------------------------------------

TEST_F(SdkWrapperTest, OperationsBeforeTheRoomReportNotReady) {
  // Without a context.
  EXPECT_EQ(1, wrapper->StartContext(av::StartParam{}));
  // Without a context, entering and leaving a room give 1 like the start above, but stopping gives
  // 0: there is nothing to stop, and that is not an error.
  EXPECT_EQ(1, wrapper->EnterRoom(av::EnterRoomParam{}));
  EXPECT_EQ(1, wrapper->ExitRoom());
  EXPECT_EQ(0, wrapper->StopContext());
  // Started but not in a room: everything that needs the room or its managers.
  Start();
  std::vector<AvDeviceEntry> list;
  // The calls run while the list is built, in the order written, and the loop below then checks
  // the stored results. Each name is kept so that a failure tells which operation it was.
  const std::vector<std::pair<const char*, int>> results = {
      {"ChangeAuthority", wrapper->ChangeAuthority(0xAF, "")},
      {"RequestViewList", wrapper->RequestViewList({"teacher1"}, {av::View{}})},
      {"CancelAllView", wrapper->CancelAllView()},
      {"OpenMic", wrapper->OpenMic()},
      {"CloseMic", wrapper->CloseMic()},
      {"OpenSpeaker", wrapper->OpenSpeaker()},
      {"OpenCamera", wrapper->OpenCamera()},
      {"OpenScreenShare", wrapper->OpenScreenShare(0, 0, 100, 100, 10)},
      {"OpenAccompany", wrapper->OpenAccompany("", "", 1)},
      {"GetMicList", wrapper->GetMicList(list)},
      {"GetCameraList", wrapper->GetCameraList(list)},
  };
  for (const auto& [name, result] : results) EXPECT_EQ(1, result) << name;
  // These two do not use the value 1. Setting the volume outside a room is accepted, and the level
  // reads 0, as it does for a microphone that is off.
  EXPECT_EQ(0, wrapper->SetMicVolume(50));
  EXPECT_EQ(0, wrapper->GetMicLevel());
  // Both list calls above were given this one vector, so the check covers the microphones and the
  // cameras.
  EXPECT_TRUE(list.empty());
}

// ---- Room entry and exit ------------------------------------------------------------------------

TEST_F(SdkWrapperTest, RoomEntryFillsTheDeviceListsAndSelectsTheFirst) {
  StartAndEnter();
  EXPECT_EQ("loopback-mic-0", wrapper->GetMicId());
  EXPECT_EQ("loopback-player-0", wrapper->GetPlayerId());
  EXPECT_EQ("loopback-camera-0", wrapper->GetCameraId());
  std::vector<AvDeviceEntry> mics;
  EXPECT_EQ(0, wrapper->GetMicList(mics));
  // Compares the whole list, so a second or a doubled entry would fail as well.
  EXPECT_EQ((std::vector<AvDeviceEntry>{{"loopback-mic-0", "Loopback microphone"}}), mics);
}

struct EnterCase {
  const char* name;
  int forced;
  bool missingManagers;
  bool missingRoom;
  WPARAM expected;
  friend void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }
};

class SdkWrapperEnterTest : public SdkWrapperTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(SdkWrapperEnterTest, RoomEnteredCarriesTheResult) {
  const EnterCase& c = GetParam();
  Start();
  if (c.forced >= 0) control->SetNextResult(nullptr, Op::EnterRoom, c.forced);
  // Set after the start, so that the context comes up complete and just the room entry finds its
  // objects absent.
  control->SetMissingRoomObjects(nullptr, c.missingManagers, c.missingRoom);
  EXPECT_EQ(0, wrapper->EnterRoom(av::EnterRoomParam{}));
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_ROOM_ENTERED, 1));
  EXPECT_EQ(c.expected, Last(WM_CLASS_AV_ROOM_ENTERED));
}

// The same rule as for the start: the SDK's 1201 is passed on, while a successful entry without
// the managers or without the room object is reported as 1.
INSTANTIATE_TEST_SUITE_P(Cases, SdkWrapperEnterTest,
                         ::testing::Values(EnterCase{"SdkError", 1201, false, false, 1201},
                                           EnterCase{"NoManagers", -1, true, false, 1},
                                           EnterCase{"NoRoom", -1, false, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdkWrapperTest, SecondRoomEntryKeepsTheCameraButResetsMicAndPlayer) {
  StartAndEnter();
  control->AddDevice(nullptr, av::DEVICE_CAMERA, "cam-2", "Second camera");
  control->AddDevice(nullptr, av::DEVICE_MIC, "mic-2", "Second microphone");
  // The new devices must have reached the wrapper's lists before they are selected; an id that is
  // not listed is refused with 1301.
  Flush();
  ASSERT_EQ(0, wrapper->SetCameraId("cam-2"));
  ASSERT_EQ(0, wrapper->SetMicId("mic-2"));
  // Calls the completion directly to stand for a second entry without an exit in between. The
  // microphone goes back to the first device although mic-2 is still present, while the chosen
  // camera is kept.
  wrapper->OnEnterRoomComplete(0);
  EXPECT_EQ("cam-2", wrapper->GetCameraId());
  EXPECT_EQ("loopback-mic-0", wrapper->GetMicId());
  EXPECT_EQ("loopback-player-0", wrapper->GetPlayerId());
}

TEST_F(SdkWrapperTest, ExitRoomEndsWithRoomExitedAndForgetsTheRoom) {
  StartAndEnter();
  ASSERT_EQ(0, wrapper->ExitRoom());
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_ROOM_EXITED, 1));
  EXPECT_EQ(0u, Last(WM_CLASS_AV_ROOM_EXITED));
  // Leaving clears the selections, and operations that need the room give 1 again. The context
  // itself is still there, so it is stopped and then destroyed in that order.
  EXPECT_EQ("", wrapper->GetMicId());
  EXPECT_EQ("", wrapper->GetCameraId());
  EXPECT_EQ(1, wrapper->OpenMic());
  EXPECT_EQ(0, wrapper->StopContext());
  EXPECT_EQ(0, wrapper->DestroyContext());
}

TEST_F(SdkWrapperTest, RoomSwitchResults) {
  StartAndEnter();
  OfferTeacherVideo();
  // 0: the requests are dropped, the room stays.
  control->InjectSwitchRoomResult(nullptr, 0);
  Flush();
  EXPECT_TRUE(Requested().empty());
  // Meaningful because of the Flush before it: an exit message posted by the switch would have
  // been recorded by now.
  EXPECT_EQ(0u, Count(WM_CLASS_AV_ROOM_EXITED));
  // Another value changes nothing.
  OfferTeacherVideo();
  control->InjectSwitchRoomResult(nullptr, 5);
  Flush();
  // Two entries are the teacher's camera and screen, offered again because the successful switch
  // above had emptied the list.
  EXPECT_EQ(2u, Requested().size());
  // 2002: the room is left.
  control->InjectSwitchRoomResult(nullptr, 2002);
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_ROOM_EXITED, 1));
  EXPECT_EQ(2002u, Last(WM_CLASS_AV_ROOM_EXITED));
  EXPECT_TRUE(Requested().empty());
  EXPECT_EQ(1, wrapper->OpenCamera());  // no video manager any more
}

TEST_F(SdkWrapperTest, DisconnectEndsWithRoomExitedWithTheReason) {
  StartAndEnter();
  control->InjectRoomDisconnect(nullptr, 1002, "lost");
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_ROOM_EXITED, 1));
  // The message carries the numeric reason of the disconnect, unlike an exit asked for by the
  // client, which ends with 0.
  EXPECT_EQ(1002u, Last(WM_CLASS_AV_ROOM_EXITED));
}

// ---- Views ---------------------------------------------------------------------------------------

TEST_F(SdkWrapperTest, ViewRequestsAndCancel) {
  StartAndEnter();
  const av::View camera{av::VIDEO_SRC_TYPE_CAMERA, 1}, screen{av::VIDEO_SRC_TYPE_SCREEN, 1};
  // Identifiers and views belong together by position, so two names with one view are refused, and
  // so is an empty request. The call count of 0 below shows that the wrapper decides this itself
  // and the SDK is not asked.
  EXPECT_EQ(1004, wrapper->RequestViewList({"teacher1", "teacher1"}, {camera}));
  EXPECT_EQ(1004, wrapper->RequestViewList({}, {}));
  EXPECT_EQ(0, control->CallCount(nullptr, Op::RequestViewList));
  EXPECT_EQ(1, wrapper->CancelAllView());  // nothing requested
  EXPECT_EQ(0, control->CallCount(nullptr, Op::CancelAllView));

  // One person may appear twice as long as the sources differ: an entry is the pair of identifier
  // and source, not the identifier alone.
  EXPECT_EQ(0, wrapper->RequestViewList({"teacher1", "teacher1"}, {camera, screen}));
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_VIEWS_REQUESTED, 1));
  EXPECT_EQ(0u, Last(WM_CLASS_AV_VIEWS_REQUESTED));
  EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"teacher1", 1}, {"teacher1", 2}}), Requested());

  // A refused request keeps the lists.
  control->SetNextResult(nullptr, Op::RequestViewList, 1005);
  EXPECT_EQ(0, wrapper->RequestViewList({"teacher1"}, {camera}));
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_VIEWS_REQUESTED, 2));
  EXPECT_EQ(1005u, Last(WM_CLASS_AV_VIEWS_REQUESTED));
  // Still the two entries of the accepted request. Taking over the refused one would have left a
  // single entry.
  EXPECT_EQ(2u, Requested().size());

  EXPECT_EQ(0, wrapper->CancelAllView());
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_VIEWS_CANCELLED, 1));
  EXPECT_TRUE(Requested().empty());
}

TEST_F(SdkWrapperTest, OffersOfTheTeacherAreRequestedOnceAndItsScreenIsAnnounced) {
  StartAndEnter();
  // Of the two names offered just the teacher is taken. The second offer repeats a pair already
  // requested and adds nothing, and the third is a student's screen, which is neither requested
  // nor announced. One entry is left after the three.
  control->InjectSemiAutoOffer(nullptr, av::VIDEO_SRC_TYPE_CAMERA, {"teacher1", "student2"});
  control->InjectSemiAutoOffer(nullptr, av::VIDEO_SRC_TYPE_CAMERA, {"teacher1"});
  control->InjectSemiAutoOffer(nullptr, av::VIDEO_SRC_TYPE_SCREEN, {"student2"});
  Flush();
  EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"teacher1", 1}}), Requested());
  EXPECT_EQ(0u, Count(WM_CLASS_AV_TEACHER_SCREEN));
  control->InjectSemiAutoOffer(nullptr, av::VIDEO_SRC_TYPE_SCREEN, {"teacher1"});
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_TEACHER_SCREEN, 1));
  EXPECT_EQ(2u, Requested().size());
}

TEST_F(SdkWrapperTest, TheTeacherRequestsNoRemoteVideo) {
  // Set before the room is entered, so that the role already holds when the offer arrives.
  g_userManager.SetRole(1);
  StartAndEnter();
  control->InjectSemiAutoOffer(nullptr, av::VIDEO_SRC_TYPE_CAMERA, {"student2"});
  Flush();
  EXPECT_TRUE(Requested().empty());
}

struct EndpointCase {
  const char* name;
  int event;
  // The requested views that must remain after the event, in the order OfferTeacherVideo offered
  // them: camera before screen.
  std::vector<std::pair<std::string, int>> left;
  bool cameraCleared;
  bool screenCleared;
  friend void PrintTo(const EndpointCase& c, std::ostream* os) { *os << c.name; }
};

class SdkWrapperEndpointTest : public SdkWrapperTest, public ::testing::WithParamInterface<EndpointCase> {};

TEST_P(SdkWrapperEndpointTest, EndpointEventsDropViewsAndClearTheirRenders) {
  const EndpointCase& c = GetParam();
  StartAndEnter();
  OfferTeacherVideo();
  // The views were offered first because frames of a source that is not requested are not shown.
  // Once both renders carry the teacher's identifier, a clear that follows can be put down to the
  // event.
  SendRemote({"teacher1", av::VIDEO_SRC_TYPE_CAMERA});
  SendRemote({"teacher1", av::VIDEO_SRC_TYPE_SCREEN});
  Flush();
  ASSERT_EQ("teacher1", views.remote.GetIdentifier());
  ASSERT_EQ("teacher1", views.screen.GetIdentifier());
  // Earlier steps may already have posted this message, so the test waits for one more than the
  // count so far.
  const std::size_t changed = Count(WM_CLASS_AV_ENDPOINTS_CHANGED);

  control->InjectEndpointEvent(nullptr, c.event, {"teacher1"});
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_ENDPOINTS_CHANGED, changed + 1));
  EXPECT_EQ(c.left, Requested());
  EXPECT_EQ(c.cameraCleared ? 1 : 0, views.remote.Clears());
  EXPECT_EQ(c.screenCleared ? 1 : 0, views.screen.Clears());
}

// Leaving drops both views and clears both renders. A stopped source drops its own pair:
// CameraStopped removes {"teacher1", 1}, leaves {"teacher1", 2} and clears the camera render
// alone. A stopped media file or a new arrival touches neither list nor renders, yet the change is
// still announced.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdkWrapperEndpointTest,
    ::testing::Values(EndpointCase{"Left", av::EVENT_ID_ENDPOINT_EXIT, {}, true, true},
                      EndpointCase{"CameraStopped", av::EVENT_ID_ENDPOINT_NO_CAMERA_VIDEO, {{"teacher1", 2}}, true, false},
                      EndpointCase{"ScreenStopped", av::EVENT_ID_ENDPOINT_NO_SCREEN_VIDEO, {{"teacher1", 1}}, false, true},
                      EndpointCase{"MediaStopped", av::EVENT_ID_ENDPOINT_NO_MEDIA_FILE_VIDEO,
                                   {{"teacher1", 1}, {"teacher1", 2}}, false, false},
                      EndpointCase{"Entered", av::EVENT_ID_ENDPOINT_ENTER, {{"teacher1", 1}, {"teacher1", 2}}, false,
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Frames ----------------------------------------------------------------------------------------

struct RemoteFrameCase {
  const char* name;
  int role;
  Frame frame;
  bool onCamera;
  bool onScreen;
  friend void PrintTo(const RemoteFrameCase& c, std::ostream* os) { *os << c.name; }
};

class SdkWrapperRemoteFrameTest : public SdkWrapperTest, public ::testing::WithParamInterface<RemoteFrameCase> {};

TEST_P(SdkWrapperRemoteFrameTest, OnlyWellFormedRequestedTeacherFramesAreShown) {
  const RemoteFrameCase& c = GetParam();
  g_userManager.SetRole(c.role);
  StartAndEnter();
  // Requested: the teacher's camera only, plus (for the teacher's client) a student's camera.
  control->InjectSemiAutoOffer(nullptr, av::VIDEO_SRC_TYPE_CAMERA, {"teacher1"});
  Flush();
  // Gives the teacher's client a request for the very frame it is sent. Without it that case would
  // pass merely because the student was not requested, and would say nothing about the role.
  if (c.role == 1) wrapper->RequestViewList({"student2"}, {av::View{av::VIDEO_SRC_TYPE_CAMERA, 1}});
  Flush();
  SendRemote(c.frame);
  Flush();
  EXPECT_EQ(c.onCamera ? 1 : 0, views.remote.Frames());
  // A frame that is shown must also place its render, so both counters are held to the same
  // number.
  EXPECT_EQ(c.onCamera ? 1 : 0, views.remote.CameraPlaces());
  EXPECT_EQ(c.onScreen ? 1 : 0, views.screen.Frames());
  EXPECT_EQ(0, views.own.Frames());
  if (c.onCamera) {
    EXPECT_EQ(c.frame.identifier, views.remote.GetIdentifier());
  }
}

// Each refused case departs from the good frame in one respect. ShortData and LongData state 23
// and 25 bytes where 4 x 2 x 3 = 24 are needed, so the size has to match exactly. TooTall is 1 x
// 8193 with a matching 24579 bytes, which leaves its height as the reason to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdkWrapperRemoteFrameTest,
    ::testing::Values(
        RemoteFrameCase{"RequestedTeacherCamera", 3, {"teacher1"}, true, false},
        RemoteFrameCase{"AssistantSeesTeacherToo", 2, {"teacher1"}, true, false},
        RemoteFrameCase{"ScreenNotRequested", 3, {"teacher1", av::VIDEO_SRC_TYPE_SCREEN}, false, false},
        RemoteFrameCase{"NeverRequested", 3, {"student2"}, false, false},
        RemoteFrameCase{"NotRgb24", 3, {"teacher1", 1, 4, 2, av::COLOR_FORMAT_I420}, false, false},
        RemoteFrameCase{"ZeroWidth", 3, {"teacher1", 1, 0, 2}, false, false},
        RemoteFrameCase{"TooTall", 3, {"teacher1", 1, 1, 8193}, false, false},
        RemoteFrameCase{"ShortData", 3, {"teacher1", 1, 4, 2, 8, 23}, false, false},
        RemoteFrameCase{"LongData", 3, {"teacher1", 1, 4, 2, 8, 25}, false, false},
        RemoteFrameCase{"NoPixels", 3, {"teacher1", 1, 4, 2, 8, -1, false}, false, false},
        RemoteFrameCase{"TeacherShowsNoRemoteFrame", 1, {"student2"}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdkWrapperTest, LocalCameraFramesShowOnlyWhileTheCameraIsOn) {
  StartAndEnter();
  SendLocal(av::VIDEO_SRC_TYPE_CAMERA, 8, 6);
  Flush();
  EXPECT_EQ(0, views.own.Frames());
  ASSERT_EQ(0, wrapper->OpenCamera());
  // The camera counts as on once its completion has arrived. A frame sent right after the call
  // could come too early and be dropped like the first one.
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_CAMERA_OPERATED, 1));
  SendLocal(av::VIDEO_SRC_TYPE_CAMERA, 8, 6);
  Flush();
  EXPECT_EQ(1, views.own.Frames());
  EXPECT_EQ(1, views.own.CameraPlaces());
  EXPECT_EQ((std::pair<int, int>{8, 6}), views.own.Size());
  EXPECT_EQ(0, wrapper->CloseCamera());
  // Lets the close take effect before the next frame is sent; the count staying at 1 then shows
  // that this frame was dropped.
  Flush();
  SendLocal(av::VIDEO_SRC_TYPE_CAMERA, 8, 6);
  Flush();
  EXPECT_EQ(1, views.own.Frames());
}

// A window of the test thread that counts WM_MOVE; only a posted message can reach it while the
// test thread waits for the SDK.
struct MoveCounter {
  MoveCounter() {
    WNDCLASSW wc;
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (m == WM_MOVE) ++moves;
      return DefWindowProcW(h, m, w, l);
    };
    wc.lpszClassName = L"VekoAvMoveCounter";
    RegisterClassW(&wc);
    hwnd = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  }
  ~MoveCounter() { DestroyWindow(hwnd); }
  // Handles what is queued for this thread and returns when the queue is empty, without waiting
  // for more. Until it is called, a posted move stays uncounted.
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  HWND hwnd;
  // Static because a window procedure is a plain function pointer: its lambda can capture nothing
  // and so cannot reach an instance. The count is shared by all instances and has to be set to 0
  // by the test.
  static inline int moves = 0;
};

TEST_F(SdkWrapperTest, ScreenFramesPostOneRelayoutPerSizeChange) {
  MoveCounter host;
  views.host = host.hwnd;
  // After the window is made, so that a move during its creation is not counted.
  MoveCounter::moves = 0;
  StartAndEnter();
  ASSERT_EQ(0, wrapper->OpenScreenShare(0, 0, 640, 360, 10));
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_SCREEN_OPERATED, 1));
  // The first 64 x 36 frame is a size change, the second is not, and 32 x 36 is one again because
  // the width alone is enough. That makes two moves for three frames, while each of the three is
  // still drawn and placed.
  SendLocal(av::VIDEO_SRC_TYPE_SCREEN, 64, 36);
  SendLocal(av::VIDEO_SRC_TYPE_SCREEN, 64, 36);
  SendLocal(av::VIDEO_SRC_TYPE_SCREEN, 32, 36);
  control->Flush(nullptr);  // would never return if the frame thread sent to this thread
  host.Pump();
  EXPECT_EQ(2, MoveCounter::moves);
  EXPECT_EQ(32, g_screenFrameWidth.load());
  EXPECT_EQ(36, g_screenFrameHeight.load());
  EXPECT_EQ(3, views.screen.Frames());
  EXPECT_EQ(3, views.screen.ScreenPlaces());
}

TEST_F(SdkWrapperTest, ScreenShareRectangleIsNormalisedAndAnEmptyOneRefused) {
  StartAndEnter();
  // Entering the room may already have selected devices, so the refusals are measured against this
  // count. It must not move: an empty rectangle is refused before the SDK is involved.
  const int selects = control->CallCount(nullptr, Op::SelectDevice);
  EXPECT_EQ(1004, wrapper->OpenScreenShare(10, 10, 10, 300, 10));
  EXPECT_EQ(1004, wrapper->OpenScreenShare(10, 40, 300, 40, 10));
  EXPECT_EQ(selects, control->CallCount(nullptr, Op::SelectDevice));
  // The corners (300, 200) and (10, 20) span 290 x 180, so this is a valid area given backwards.
  // The refused ones above have no width (10 to 10) and no height (40 to 40).
  EXPECT_EQ(0, wrapper->OpenScreenShare(300, 200, 10, 20, 10));  // corners swapped
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_SCREEN_OPERATED, 1));
  EXPECT_EQ(0u, Last(WM_CLASS_AV_SCREEN_OPERATED));
  EXPECT_EQ(0, wrapper->CloseScreenShare());
}

// ---- Devices ----------------------------------------------------------------------------------------

TEST_F(SdkWrapperTest, SettersStoreOnlyListedIds) {
  StartAndEnter();
  struct Case {
    const char* name;
    std::function<int(const std::string&)> set;
    std::function<std::string()> get;
    std::string listed;
  };
  // The same rule for three kinds of device, each given as a setter, a getter and the id that room
  // entry selected.
  const std::vector<Case> cases = {
      {"mic", [&](const std::string& id) { return wrapper->SetMicId(id); }, [&] { return wrapper->GetMicId(); },
       "loopback-mic-0"},
      {"player", [&](const std::string& id) { return wrapper->SetPlayerId(id); },
       [&] { return wrapper->GetPlayerId(); }, "loopback-player-0"},
      {"camera", [&](const std::string& id) { return wrapper->SetCameraId(id); },
       [&] { return wrapper->GetCameraId(); }, "loopback-camera-0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(1301, c.set("no-such-device")) << c.name;
    EXPECT_EQ(1301, c.set("")) << c.name;
    // Read after both refusals: a refused id must leave the earlier selection as it was.
    EXPECT_EQ(c.listed, c.get()) << c.name;
    EXPECT_EQ(0, c.set(c.listed)) << c.name;
  }
}

TEST_F(SdkWrapperTest, TeacherOpensTheMicWithoutAnAuthorityChange) {
  g_userManager.SetRole(1);
  StartAndEnter();
  EXPECT_EQ(0, wrapper->OpenMic());
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_MIC_OPERATED, 1));
  // The teacher's microphone is switched on directly; a student's first needs the room authority
  // changed, as the next test shows.
  EXPECT_EQ(0, control->CallCount(nullptr, Op::ChangeAuthority));
  EXPECT_TRUE(control->IsDeviceEnabled(nullptr, "loopback-mic-0"));
}

TEST_F(SdkWrapperTest, StudentMicFollowsTheAuthorityChange) {
  StartAndEnter();
  EXPECT_EQ(0, wrapper->OpenMic());
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_MIC_OPERATED, 1));
  // The student's open goes in two steps, first the authority and then the device. Both are
  // checked, since either alone would leave the student unheard.
  EXPECT_EQ(SdkWrapper::kMicOpenAuthority, control->LastAuthBits(nullptr));
  EXPECT_TRUE(control->IsDeviceEnabled(nullptr, "loopback-mic-0"));
  for (const auto& m : recorder.Messages()) {
    if (m.message == WM_CLASS_AV_MIC_OPERATED) {
      EXPECT_EQ(1, m.lParam);  // opened
    }
  }

  EXPECT_EQ(0, wrapper->CloseMic());
  Flush();
  EXPECT_EQ(SdkWrapper::kMicClosedAuthority, control->LastAuthBits(nullptr));
  EXPECT_FALSE(control->IsDeviceEnabled(nullptr, "loopback-mic-0"));

  // A refused authority change leaves the microphone off, and the view hears of the refusal.
  const std::size_t operated = Count(WM_CLASS_AV_MIC_OPERATED);
  control->SetNextResult(nullptr, Op::ChangeAuthority, 1);
  // Still 0, because the refusal comes from the SDK later and can be told by the message alone.
  EXPECT_EQ(0, wrapper->OpenMic());
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_MIC_OPERATED, operated + 1));
  const auto messages = recorder.Messages();
  // Searches from the end for the newest message. The wait above guarantees that there is one, so
  // the iterator can be used without a check.
  auto refusal = std::find_if(messages.rbegin(), messages.rend(),
                              [](const auto& m) { return m.message == WM_CLASS_AV_MIC_OPERATED; });
  EXPECT_NE(refusal->wParam, 0u) << "the result of the refused open";
  EXPECT_EQ(refusal->lParam, 1);
  EXPECT_FALSE(control->IsDeviceEnabled(nullptr, "loopback-mic-0"));

  // An open overtaken by a close ends closed.
  EXPECT_EQ(0, wrapper->OpenMic());
  // Follows the open with no Flush between, so that the close can arrive while the authority
  // change is still under way. A wait here would let the open finish and take away the case being
  // tested.
  EXPECT_EQ(0, wrapper->CloseMic());
  Flush();
  EXPECT_FALSE(control->IsDeviceEnabled(nullptr, "loopback-mic-0"));
}

TEST_F(SdkWrapperTest, SwitchingTheMicSwitchesTheOldOneOffFirst) {
  g_userManager.SetRole(1);
  StartAndEnter();
  control->AddDevice(nullptr, av::DEVICE_MIC, "mic-2", "Second microphone");
  Flush();
  ASSERT_EQ(0, wrapper->OpenMic());
  Flush();
  ASSERT_TRUE(control->IsDeviceEnabled(nullptr, "loopback-mic-0"));
  // Were the old microphone left on, it would go on sending although the selection, and with it a
  // later CloseMic, names another device.
  ASSERT_EQ(0, wrapper->SetMicId("mic-2"));
  Flush();
  EXPECT_FALSE(control->IsDeviceEnabled(nullptr, "loopback-mic-0"));
  // The test opens the new microphone explicitly and does not count on the selection to carry the
  // on state over.
  ASSERT_EQ(0, wrapper->OpenMic());
  Flush();
  EXPECT_TRUE(control->IsDeviceEnabled(nullptr, "mic-2"));
}

TEST_F(SdkWrapperTest, VolumesGoToTheSelectedDevice) {
  StartAndEnter();
  control->AddDevice(nullptr, av::DEVICE_MIC, "mic-2", "Second microphone");
  control->AddDevice(nullptr, av::DEVICE_PLAYER, "player-2", "Second speaker");
  Flush();
  ASSERT_EQ(0, wrapper->SetMicId("mic-2"));
  ASSERT_EQ(0, wrapper->SetPlayerId("player-2"));
  EXPECT_EQ(0, wrapper->SetMicVolume(40));
  EXPECT_EQ(0, wrapper->SetPlayerVolume(30));
  EXPECT_EQ(40, control->DeviceVolume(nullptr, "mic-2"));
  // The first devices still stand at 100, which shows that the volume went to the selected device
  // and not to each one in the list.
  EXPECT_EQ(100, control->DeviceVolume(nullptr, "loopback-mic-0"));
  EXPECT_EQ(30, control->DeviceVolume(nullptr, "player-2"));
  EXPECT_EQ(100, control->DeviceVolume(nullptr, "loopback-player-0"));
}

TEST_F(SdkWrapperTest, MicLevelIsThatOfTheSelectedMicWhileOn) {
  g_userManager.SetRole(1);
  StartAndEnter();
  control->SetMicLevel(nullptr, "loopback-mic-0", 42);
  // The device already has a level of 42, so the 0 comes from the microphone being off and not
  // from silence.
  EXPECT_EQ(0, wrapper->GetMicLevel());  // still off
  ASSERT_EQ(0, wrapper->OpenMic());
  Flush();
  EXPECT_EQ(42, wrapper->GetMicLevel());
}

TEST_F(SdkWrapperTest, AccompanimentOpensAndCloses) {
  StartAndEnter();
  EXPECT_EQ(0, wrapper->OpenAccompany("", "", av::ACCOMPANY_SOURCE_SYSTEM));
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_ACCOMPANY_OPERATED, 1));
  EXPECT_TRUE(control->IsDeviceEnabled(nullptr, av::DEVICE_ACCOMPANY));
  wrapper->SetAccompanyVolume(15);
  EXPECT_EQ(0, wrapper->CloseAccompany());
  Flush();
  EXPECT_FALSE(control->IsDeviceEnabled(nullptr, av::DEVICE_ACCOMPANY));
}

TEST_F(SdkWrapperTest, DetectedAudioDevicesFollowTheRules) {
  StartAndEnter();
  // Copies the notices and leaves the originals alone, since TearDown deletes them through the
  // same messages.
  auto notices = [&] {
    std::vector<DeviceOpNotice> out;
    for (const auto& m : recorder.Messages())
      if (m.message == WM_CLASS_AV_AUDIO_DEVICE_DETECTED) out.push_back(*reinterpret_cast<DeviceOpNotice*>(m.lParam));
    return out;
  };
  // A new microphone: the first listed one is selected again.
  ASSERT_EQ(0, wrapper->SetMicId("loopback-mic-0"));
  control->AddDevice(nullptr, av::DEVICE_MIC, "usb-mic", "USB microphone");
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_AUDIO_DEVICE_DETECTED, 1));
  EXPECT_EQ("loopback-mic-0", wrapper->GetMicId());
  // The selected one goes: back to the first.
  ASSERT_EQ(0, wrapper->SetMicId("usb-mic"));
  control->RemoveDevice(nullptr, "usb-mic");
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_AUDIO_DEVICE_DETECTED, 2));
  EXPECT_EQ("loopback-mic-0", wrapper->GetMicId());
  // Another one goes: the selection stays.
  control->AddDevice(nullptr, av::DEVICE_PLAYER, "usb-player", "USB speaker");
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_AUDIO_DEVICE_DETECTED, 3));
  ASSERT_EQ(0, wrapper->SetPlayerId("loopback-player-0"));
  control->RemoveDevice(nullptr, "usb-player");
  ASSERT_TRUE(WaitCount(WM_CLASS_AV_AUDIO_DEVICE_DETECTED, 4));
  EXPECT_EQ("loopback-player-0", wrapper->GetPlayerId());

  const auto got = notices();
  // One notice per arrival or removal, in the order they happened: microphone in, microphone out,
  // speaker in, speaker out. Kind 1 is a microphone and 0 a speaker.
  ASSERT_EQ(4u, got.size());
  EXPECT_EQ(1, got[0].kind);
  EXPECT_EQ("usb-mic", got[0].deviceId);
  EXPECT_EQ("USB microphone", got[0].text);
  EXPECT_TRUE(got[0].isNew);
  EXPECT_FALSE(got[1].isNew);
  EXPECT_EQ(0, got[2].kind);
}

TEST_F(SdkWrapperTest, RefreshKeepsListedSelectionsAndTakesNewDevicesIntoTheLists) {
  // Nothing to refresh before a context and a room exist, which gives 1 like the other operations.
  EXPECT_EQ(1, wrapper->RefreshDevices());
  StartAndEnter();
  control->AddDevice(nullptr, av::DEVICE_PLAYER, "player-2", "Second speaker");
  Flush();
  ASSERT_EQ(0, wrapper->SetPlayerId("player-2"));
  EXPECT_EQ(0, wrapper->RefreshDevices());
  // The chosen speaker is not the first in the list, so keeping it shows that a refresh does not
  // fall back to the first, as a second room entry does.
  EXPECT_EQ("player-2", wrapper->GetPlayerId());
  EXPECT_EQ("loopback-mic-0", wrapper->GetMicId());
  EXPECT_EQ("loopback-camera-0", wrapper->GetCameraId());
}

TEST_F(SdkWrapperTest, RemovedSelectedCameraFallsBackToTheFirst) {
  StartAndEnter();
  control->AddDevice(nullptr, av::DEVICE_CAMERA, "cam-2", "Second camera");
  Flush();
  ASSERT_EQ(0, wrapper->SetCameraId("cam-2"));
  control->RemoveDevice(nullptr, "cam-2");
  Flush();
  EXPECT_EQ("loopback-camera-0", wrapper->GetCameraId());
  // A removed device leaves the list as well, so it can no longer be selected.
  EXPECT_EQ(1301, wrapper->SetCameraId("cam-2"));
}

TEST_F(SdkWrapperTest, NoVideoViewWindowMeansNothingIsPosted) {
  // Cleared before the context is made, so that the start already completes without a window to
  // post to.
  SetVideoViewWindow(nullptr);
  ASSERT_EQ(0, wrapper->CreateContext());
  av::StartParam param;
  param.identifier = "student1";
  ASSERT_EQ(0, wrapper->StartContext(param));
  Flush();
  EXPECT_TRUE(recorder.Messages().empty());
}

// The context's completion and DestroyContext on the video view's own thread, at once: a completion
// that waited for that thread (a send) while the thread joined the SDK's could hang both.
TEST_F(SdkWrapperTest, DestroyingTheContextWhileItsStartCompletesNeverHangs) {
  for (int round = 0; round < 20; ++round) {
    // The thread refers to this promise, which lives for one round, so the round must not end
    // before the thread is joined.
    std::promise<void> finished;
    auto done = finished.get_future();
    std::thread view([&] {
      // A window class can be registered once per process under one name. The static keeps the
      // first result, and later rounds use the class without registering it again.
      static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"RacingVideoView";
        return RegisterClassExW(&wc) != 0;
      }();
      ASSERT_TRUE(registered);
      HWND window = CreateWindowExW(0, L"RacingVideoView", L"view", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
      ASSERT_NE(window, nullptr);
      // The completion goes to whichever window is set when it is posted, so the window must be
      // set before the start and belong to the thread that will destroy the context.
      SetVideoViewWindow(window);
      SdkWrapper racing(&views);
      racing.CreateContext();
      av::StartParam param;
      param.identifier = "student1";
      racing.StartContext(param);
      // Moves the point of the race. Even rounds destroy at once, odd ones after 200 microseconds
      // times the round, from 200 in round 1 to 3800 in round 19, so that the destruction can fall
      // before, during or after the completion.
      if (round % 2) std::this_thread::sleep_for(std::chrono::microseconds(200 * round));
      racing.DestroyContext();  // on the view's thread, which is not pumping meanwhile
      SetVideoViewWindow(nullptr);
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      }
      DestroyWindow(window);
      finished.set_value();
    });
    // Waits on the future because join has no time limit and would hang the test run along with
    // the thread.
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "round " << round << ": the completion and DestroyContext wait for each other";
      // Leaves without running destructors: destroying a thread that is still joinable would end
      // the program through std::terminate.
      std::_Exit(1);  // the two threads will never end
    }
    view.join();
  }
}

}  // namespace
