// The AV wrapper tells the video view when the teacher's camera view has its first frame and when
// it is cleared again, so the view shows the remote camera and asks for it anew.
#include <gtest/gtest.h>

#include "classroom/WindowMessages.h"
#include "media/av/SdkWrapper.h"
#include "media/av/VideoViewWindow.h"
#include "media/im/UserManager.h"
#include "platform/av/AVLoopbackControl.h"
#include "platform/win32/windows.h"
#include "tests/av/AvTestSupport.h"
#include "tests/fixtures/MessageRecorderWindow.h"

namespace {

// Takes the wrapper on its loopback backend from context to room, then injects camera offers,
// frames and an endpoint event. A recorder window stands in as the video view, and the messages it
// receives are counted. This initializer runs before any test body, so the program folder with the
// backend setting is in place when the wrapper is created.
const std::string kFolder = [] {
  const std::string folder = avtest::MakeProgramFolder("[Config]\r\nAvBackend=loopback\r\n", true);
  avtest::UseProgramFolder(folder);
  return folder;
}();

TEST(SdkWrapperRemoteView, TheFirstTeacherFrameShowsTheViewAndItsClearingDropsIt) {
  vekotest::MessageRecorderWindow recorder;
  SetVideoViewWindow(recorder.Handle());
  g_userManager.SetRole(3);
  g_userManager.SetTeacherId(CString(L"teacher1"));
  avtest::FakeViews views;
  auto wrapper = std::make_unique<SdkWrapper>(&views);
  HMODULE module = LoadLibraryA("qavsdk.dll");
  auto* control = reinterpret_cast<AVAPI_GetLoopbackControlFn>(GetProcAddress(module, "AVAPI_GetLoopbackControl"))();
  ASSERT_EQ(0, wrapper->CreateContext());
  av::StartParam param;
  param.identifier = "student1";
  ASSERT_EQ(0, wrapper->StartContext(param));
  // A zero return only says the start was accepted; the message reports that the context is up,
  // and the room is entered after it.
  ASSERT_TRUE(recorder.WaitFor(WM_CLASS_AV_CONTEXT_STARTED, std::chrono::seconds(3)));
  ASSERT_EQ(0, wrapper->EnterRoom(av::EnterRoomParam{}));
  ASSERT_TRUE(recorder.WaitFor(WM_CLASS_AV_ROOM_ENTERED, std::chrono::seconds(3)));
  control->InjectSemiAutoOffer(nullptr, av::VIDEO_SRC_TYPE_CAMERA, {"teacher1"});
  control->Flush(nullptr);

  // 4 x 2 pixels of 3 bytes, 24 in all. The frame holds only a pointer, so this vector has to
  // outlive the injections.
  std::vector<std::uint8_t> pixels(4 * 2 * 3, 7);
  av::VideoFrame frame;
  frame.identifier = "teacher1";
  frame.desc.width = 4;
  frame.desc.height = 2;
  frame.data = pixels.data();
  frame.data_size = static_cast<std::uint32_t>(pixels.size());
  const auto count = [&](UINT message) { return recorder.Values(message).size(); };
  // Flushes the backend, then allows 30 ms for the messages to reach the recorder; counts read
  // earlier could be short.
  const auto settle = [&] {
    control->Flush(nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  };
  for (int i = 0; i < 3; ++i) control->InjectRemoteFrame(nullptr, frame);
  settle();
  EXPECT_EQ(views.remote.Frames(), 3);
  // All three frames reach the view, but only the first one announces it.
  EXPECT_EQ(count(WM_CLASS_AV_SHOW_REMOTE_VIEW), 1u);
  EXPECT_EQ(recorder.Values(WM_CLASS_AV_SHOW_REMOTE_VIEW).back(), 0u);

  control->InjectEndpointEvent(nullptr, av::EVENT_ID_ENDPOINT_NO_CAMERA_VIDEO, {"teacher1"});
  settle();
  EXPECT_EQ(views.remote.Clears(), 1);
  // An assertion, because back() on the next line needs an element.
  ASSERT_EQ(count(WM_CLASS_AV_CLEAR_REMOTE_VIEW), 1u);
  EXPECT_EQ(recorder.Values(WM_CLASS_AV_CLEAR_REMOTE_VIEW).back(), 0u);

  // Offered and shown again: a new first frame.
  control->InjectSemiAutoOffer(nullptr, av::VIDEO_SRC_TYPE_CAMERA, {"teacher1"});
  control->Flush(nullptr);
  control->InjectRemoteFrame(nullptr, frame);
  settle();
  // The count runs from the start of the test: one from the first run of frames, one after the
  // clearing.
  EXPECT_EQ(count(WM_CLASS_AV_SHOW_REMOTE_VIEW), 2u);
  // The wrapper goes while the views and the recorder it reports to still exist.
  wrapper.reset();
  SetVideoViewWindow(nullptr);
}

}  // namespace
