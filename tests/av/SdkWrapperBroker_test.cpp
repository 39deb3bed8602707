// A student's SdkWrapper on the local-devices backend receives the teacher's camera through the
// broker, as two clients on one machine do; the teacher is a bare SDK context in this process.
#include <gtest/gtest.h>

#include <fstream>

#include "media/av/VideoViewWindow.h"
#include "classroom/WindowMessages.h"
#include "media/av/SdkWrapper.h"
#include "media/im/UserManager.h"
#include "tests/av/AvBroker.h"
#include "tests/av/SdkTestClient.h"
#include "tests/fixtures/MessageRecorderWindow.h"

// Fontconfig keeps its caches for the life of the process (the test-pattern camera draws text).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using namespace avtest;

// The folder is fixed before main; its config.ini is written once the broker's port is known.
const std::string kFolder = [] {
  const std::string folder = MakeProgramFolder("", true);
  UseProgramFolder(folder);
  return folder;
}();

TEST(SdkWrapperBroker, StudentShowsTheTeachersCameraAndClearsItWhenTheTeacherLeaves) {
  AvBroker broker({"teacher1", "student1"});
  if (broker.port() <= 0) GTEST_SKIP() << "no broker (mosquitto) on this machine";
  std::ofstream(kFolder + "config/config.ini")
      << "[Config]\r\nAvBackend=local\r\nImPort=" << broker.port() << "\r\nAvCameraFps=10\r\n";

  vekotest::MessageRecorderWindow recorder;
  SetVideoViewWindow(recorder.Handle());
  g_userManager.SetRole(3);
  g_userManager.SetTeacherId(CString(L"teacher1"));
  FakeViews views;
  auto wrapper = std::make_unique<SdkWrapper>(&views);
  ASSERT_EQ(0, wrapper->CreateContext());
  av::StartParam param;
  param.identifier = "student1";
  param.user_sig = broker.Sign("student1");
  ASSERT_EQ(0, wrapper->StartContext(param));
  ASSERT_TRUE(recorder.WaitFor(WM_CLASS_AV_CONTEXT_STARTED, std::chrono::seconds(5)));
  av::EnterRoomParam room;
  room.relation_id = 5150;
  ASSERT_EQ(0, wrapper->EnterRoom(room));
  ASSERT_TRUE(recorder.WaitFor(WM_CLASS_AV_ROOM_ENTERED, std::chrono::seconds(5)));
  ASSERT_EQ(0u, recorder.Values(WM_CLASS_AV_ROOM_ENTERED).back());

  av::AVContext* teacher = StartContext("teacher1", broker.Sign("teacher1"));
  ASSERT_NE(teacher, nullptr);
  RecordingDelegate teacherRoom;
  ASSERT_EQ(av::AV_OK, teacher->EnterRoom(&teacherRoom, room));
  ASSERT_EQ(0, teacherRoom.WaitValue("enter"));
  auto* video = teacher->GetVideoDeviceMgr();
  auto* camera = static_cast<av::AVCameraDevice*>(video->GetDeviceByIndex(av::DEVICE_CAMERA, 0));
  av::VideoFormat format;
  format.width = 320;
  format.height = 240;
  camera->SetPreviewParam(format);
  ASSERT_EQ(av::AV_OK, video->SelectInputDevice(camera->GetId(), true));

  ASSERT_TRUE(WaitUntil([&] { return views.remote.Frames() >= 3; }, std::chrono::seconds(5)));
  EXPECT_EQ("teacher1", views.remote.GetIdentifier());
  EXPECT_EQ((std::pair<int, int>{320, 240}), views.remote.Size());
  EXPECT_EQ(0, views.screen.Frames());

  // The teacher leaves: the student's view of it is cleared.
  ASSERT_EQ(av::AV_OK, teacher->ExitRoom());
  EXPECT_TRUE(WaitUntil([&] { return views.remote.Clears() >= 1; }, std::chrono::seconds(5)));
  EXPECT_EQ("", views.remote.GetIdentifier());
  teacher->Destroy();
  wrapper.reset();
  SetVideoViewWindow(nullptr);
}

}  // namespace
