// Two loopback contexts in one process meet in a room: endpoint events, semi-automatic offers,
// frames looped to the members that receive them, results that a test imposes.
#include <gtest/gtest.h>

#include "tests/av/SdkTestClient.h"

namespace {

using namespace avtest;
using Op = av::AVLoopbackControl::Op;

const std::string kFolder = [] {
  const std::string folder = MakeProgramFolder("[Config]\r\nAvBackend=loopback\r\n", false);
  UseProgramFolder(folder);
  return folder;
}();

// The destructor body runs before the fields are destroyed, so the context is gone while the
// delegate it reports to still exists. Keep the Destroy call there.
struct Member {
  explicit Member(const std::string& id) : context(StartContext(id)) {}
  ~Member() {
    // Null when the start failed, or when a test has destroyed the context itself and cleared the
    // pointer.
    if (context) context->Destroy();
  }
  bool Enter(std::uint32_t room) {
    av::EnterRoomParam param;
    param.relation_id = room;
    // EnterRoom returning AV_OK only means the request was taken; the outcome comes through the
    // delegate, so success needs the "enter" event with result 0 as well.
    return context && context->EnterRoom(&delegate, param) == av::AV_OK && delegate.WaitFor("enter", 0);
  }
  av::AVContext* context;
  RecordingDelegate delegate;
};

// The frame points into the caller's vector and owns nothing, so pixels must stay alive and
// unchanged while the frame is in use. 16 x 8 gives 384 bytes.
av::VideoFrame MakeFrame(std::vector<std::uint8_t>& pixels, int w, int h) {
  pixels.assign(static_cast<std::size_t>(w) * h * 3, 0x5A);
  av::VideoFrame frame;
  frame.desc.width = w;
  frame.desc.height = h;
  // Taken after assign, which may move the vector's storage.
  frame.data = pixels.data();
  frame.data_size = static_cast<std::uint32_t>(pixels.size());
  return frame;
}

TEST(LoopbackRoom, MembersSeeEachOtherAndTheVideoTheyStart) {
  // Checks the entry point itself before the next line calls through it.
  ASSERT_NE(Sdk().control, nullptr);
  av::AVLoopbackControl* control = Sdk().control();
  ASSERT_NE(control, nullptr);
  Member teacher("teacher1"), student("student1"), elsewhere("other1");
  ASSERT_TRUE(teacher.Enter(7));
  ASSERT_TRUE(student.Enter(7));
  ASSERT_TRUE(elsewhere.Enter(8));
  // The student came second, yet both sides are told: the teacher of the arrival, the student of
  // the member already there.
  EXPECT_TRUE(teacher.delegate.WaitFor("endpoints", av::EVENT_ID_ENDPOINT_ENTER, "student1"));
  EXPECT_TRUE(student.delegate.WaitFor("endpoints", av::EVENT_ID_ENDPOINT_ENTER, "teacher1"));

  // The student receives the teacher's camera once offered.
  FrameCollector received;
  auto* studentVideo = student.context->GetVideoDeviceMgr();
  auto* remote = static_cast<av::AVRemoteVideoDevice*>(studentVideo->GetDeviceById(av::DEVICE_REMOTE_VIDEO));
  ASSERT_NE(remote, nullptr);
  remote->SetRenderCallback(&FrameCollector::Callback, &received);
  ASSERT_EQ(av::AV_OK, studentVideo->SelectOutputDevice(av::DEVICE_REMOTE_VIDEO, true));

  FrameCollector preview;
  auto* teacherVideo = teacher.context->GetVideoDeviceMgr();
  auto* camera = static_cast<av::AVCameraDevice*>(teacherVideo->GetDeviceByIndex(av::DEVICE_CAMERA, 0));
  ASSERT_NE(camera, nullptr);
  camera->SetPreviewCallback(&FrameCollector::Callback, &preview);
  ASSERT_EQ(av::AV_OK, teacherVideo->SelectInputDevice(camera->GetId(), true));
  EXPECT_TRUE(student.delegate.WaitFor("endpoints", av::EVENT_ID_ENDPOINT_HAS_CAMERA_VIDEO, "teacher1"));
  // Both events are awaited before a frame is injected, so the student's view is in place when the
  // frame is sent.
  EXPECT_TRUE(student.delegate.WaitFor("camera", 0, "teacher1"));

  std::vector<std::uint8_t> pixels;
  control->InjectLocalFrame(teacher.context, av::VIDEO_SRC_TYPE_CAMERA, MakeFrame(pixels, 16, 8));
  // Flushed in the frame's direction of travel, sender first and then receiver, so the counts
  // below can be read without polling.
  control->Flush(teacher.context);
  control->Flush(student.context);
  // Exactly one: the opened camera adds no frames of its own to the injected one.
  EXPECT_EQ(1, preview.Count());
  // Fatal on failure, because the checks after it read the last received frame.
  ASSERT_EQ(1, received.Count());
  EXPECT_EQ("teacher1", received.Last().identifier);
  EXPECT_EQ(16, received.Last().desc.width);
  EXPECT_EQ(av::VIDEO_SRC_TYPE_CAMERA, received.Last().desc.src_type);

  // After the student cancels its views, the frames stop.
  auto* room = student.context->GetRoom();
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(av::AV_OK, room->CancelAllView(nullptr, nullptr));
  control->InjectLocalFrame(teacher.context, av::VIDEO_SRC_TYPE_CAMERA, MakeFrame(pixels, 16, 8));
  control->Flush(teacher.context);
  // Still the one frame from before the cancel.
  EXPECT_EQ(1, received.Count());

  // Another room hears nothing of this one.
  for (const auto& e : elsewhere.delegate.Events()) EXPECT_NE("endpoints", e.kind);

  ASSERT_EQ(av::AV_OK, teacherVideo->SelectInputDevice(camera->GetId(), false));
  EXPECT_TRUE(student.delegate.WaitFor("endpoints", av::EVENT_ID_ENDPOINT_NO_CAMERA_VIDEO, "teacher1"));
  ASSERT_EQ(av::AV_OK, teacher.context->ExitRoom());
  EXPECT_TRUE(teacher.delegate.WaitFor("exit", 0));
  EXPECT_TRUE(student.delegate.WaitFor("endpoints", av::EVENT_ID_ENDPOINT_EXIT, "teacher1"));
  // Leaving the room ends only the room; the context lives on until the Member destroys it.
  EXPECT_EQ(nullptr, teacher.context->GetRoom());
}

TEST(LoopbackRoom, ImposedResultsArriveWhereRealOnesWould) {
  av::AVLoopbackControl* control = Sdk().control();
  ASSERT_NE(control, nullptr);
  Member member("student9");
  ASSERT_NE(member.context, nullptr);
  // The call itself still returns AV_OK; the imposed 1003 arrives as the result of the "enter"
  // event, and no room is left behind.
  control->SetNextResult(member.context, Op::EnterRoom, 1003);
  ASSERT_EQ(av::AV_OK, member.context->EnterRoom(&member.delegate, av::EnterRoomParam{}));
  EXPECT_TRUE(member.delegate.WaitFor("enter", 1003));
  EXPECT_EQ(nullptr, member.context->GetRoom());
  // An imposed result serves one call: the first StopContext returns 1, the second is back to
  // AV_OK, and both are counted.
  control->SetNextResult(member.context, Op::Stop, 1);
  EXPECT_EQ(1, member.context->StopContext());
  EXPECT_EQ(av::AV_OK, member.context->StopContext());
  EXPECT_EQ(2, control->CallCount(member.context, Op::Stop));
}

TEST(LoopbackRoom, StartNeedsAnIdentifierAndDestroySilencesTheDelegate) {
  // Created directly, since the StartContext helper used elsewhere is given an identifier and this
  // case needs an empty StartParam.
  av::AVContext* context = Sdk().create();
  ASSERT_NE(context, nullptr);
  StartWaiter waiter;
  ASSERT_EQ(av::AV_OK, context->StartContext(av::StartParam{}, &waiter));
  // The missing identifier is reported through the waiter, not by the return value of
  // StartContext.
  EXPECT_EQ(av::AV_ERR_INVALID_ARGUMENT, waiter.Wait());
  EXPECT_EQ(nullptr, context->GetAudioCtrl());
  context->Destroy();

  // On the heap so that the test decides when the delegate goes, after its events have been copied
  // out.
  auto* member = new Member("student10");
  ASSERT_TRUE(member->Enter(9));
  Sdk().control()->InjectEndpointEvent(member->context, av::EVENT_ID_ENDPOINT_ENTER, {"x"});
  member->context->Destroy();  // runs what was queued, then nothing more
  // Keeps the Member destructor from destroying the context a second time.
  member->context = nullptr;
  const auto events = member->delegate.Events();
  delete member;
  // At most the "enter" event and the injected one.
  EXPECT_LE(events.size(), 2u);
}

}  // namespace
