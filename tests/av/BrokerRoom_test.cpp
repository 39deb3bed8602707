// Two clients of the local-devices backend share a room through the messaging broker: presence,
// the teacher's camera as JPEG frames, refusal of bad logins and of malformed frames.
#include <gtest/gtest.h>
#include <mosquitto.h>

#include <cmath>
#include <cstdlib>

#include "tests/av/AvBroker.h"
#include "tests/av/SdkTestClient.h"

// Fontconfig keeps its caches for the life of the process (the test-pattern camera draws text).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using namespace avtest;

struct Member {
  Member(const AvBroker& broker, const std::string& id, std::string sig = "")
      : context(StartContext(id, sig.empty() ? broker.Sign(id) : sig)) {}
  ~Member() {
    if (context) context->Destroy();
  }
  int Enter(std::uint32_t room) {
    av::EnterRoomParam param;
    param.relation_id = room;
    if (!context || context->EnterRoom(&delegate, param) != av::AV_OK) return -1;
    return delegate.WaitValue("enter");
  }
  av::AVContext* context;
  RecordingDelegate delegate;
};

class BrokerRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (broker.port() <= 0) GTEST_SKIP() << "no broker (mosquitto) on this machine";
    UseProgramFolder(MakeProgramFolder("[Config]\r\nAvBackend=local\r\nImHost=127.0.0.1\r\nImPort=" +
                                           std::to_string(broker.port()) + "\r\nAvCameraFps=10\r\n",
                                       false));
  }
  AvBroker broker{{"teacher1", "student1", "student2"}};
};

// Publishes raw room messages as `id`, as a broken or hostile peer would.
class RawPeer {
 public:
  RawPeer(int port, const std::string& id, const std::string& sig) : id_(id) {
    mosquitto_lib_init();
    mosq_ = mosquitto_new((id + "~raw").c_str(), true, nullptr);
    mosquitto_username_pw_set(mosq_, id.c_str(), sig.c_str());
    ok_ = mosquitto_connect(mosq_, "127.0.0.1", port, 10) == MOSQ_ERR_SUCCESS &&
          mosquitto_loop_start(mosq_) == MOSQ_ERR_SUCCESS;
  }
  ~RawPeer() {
    mosquitto_disconnect(mosq_);
    mosquitto_loop_stop(mosq_, false);
    mosquitto_destroy(mosq_);
  }
  void Publish(std::uint32_t room, const std::string& payload) {
    const std::string topic = "veko/g/av~" + std::to_string(room) + "/" + id_;
    mosquitto_publish(mosq_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 1, false);
  }
  bool ok() const { return ok_; }

 private:
  std::string id_;
  mosquitto* mosq_ = nullptr;
  bool ok_ = false;
};

TEST_F(BrokerRoomTest, StudentSeesTheTeacherAndReceivesItsCamera) {
  Member teacher(broker, "teacher1"), student(broker, "student1");
  ASSERT_NE(teacher.context, nullptr);
  ASSERT_NE(student.context, nullptr);
  ASSERT_EQ(0, teacher.Enter(42));
  ASSERT_EQ(0, student.Enter(42));
  EXPECT_TRUE(teacher.delegate.WaitFor("endpoints", av::EVENT_ID_ENDPOINT_ENTER, "student1"));
  EXPECT_TRUE(student.delegate.WaitFor("endpoints", av::EVENT_ID_ENDPOINT_ENTER, "teacher1"));

  FrameCollector received;
  auto* studentVideo = student.context->GetVideoDeviceMgr();
  auto* remote = static_cast<av::AVRemoteVideoDevice*>(studentVideo->GetDeviceById(av::DEVICE_REMOTE_VIDEO));
  remote->SetRenderCallback(&FrameCollector::Callback, &received);
  ASSERT_EQ(av::AV_OK, studentVideo->SelectOutputDevice(av::DEVICE_REMOTE_VIDEO, true));

  FrameCollector preview;
  auto* teacherVideo = teacher.context->GetVideoDeviceMgr();
  auto* camera = static_cast<av::AVCameraDevice*>(teacherVideo->GetDeviceByIndex(av::DEVICE_CAMERA, 0));
  av::VideoFormat format;
  format.width = 320;
  format.height = 240;
  camera->SetPreviewParam(format);
  camera->SetPreviewCallback(&FrameCollector::Callback, &preview);
  ASSERT_EQ(av::AV_OK, teacherVideo->SelectInputDevice(camera->GetId(), true));
  EXPECT_TRUE(student.delegate.WaitFor("endpoints", av::EVENT_ID_ENDPOINT_HAS_CAMERA_VIDEO, "teacher1"));
  EXPECT_TRUE(student.delegate.WaitFor("camera", 0, "teacher1"));
  ASSERT_TRUE(WaitUntil([&] { return received.Count() >= 5; }, std::chrono::seconds(5)));

  std::vector<std::uint8_t> got;
  const av::VideoFrame frame = received.Last(&got);
  EXPECT_EQ("teacher1", frame.identifier);
  EXPECT_EQ(320, frame.desc.width);
  EXPECT_EQ(240, frame.desc.height);
  EXPECT_EQ(320u * 240u * 3u, got.size());
  // JPEG is lossy; the picture is still the test pattern: mostly saturated bars, not noise.
  long bright = 0;
  for (std::size_t i = 0; i < got.size(); ++i) bright += got[i] > 150;
  EXPECT_GT(bright, static_cast<long>(got.size() / 5));
  if (const char* dir = std::getenv("VEKO_AV_SNAPSHOT_DIR")) WritePpm(std::string(dir) + "/received.ppm", got, 320, 240);

  ASSERT_EQ(av::AV_OK, teacherVideo->SelectInputDevice(camera->GetId(), false));
  EXPECT_TRUE(student.delegate.WaitFor("endpoints", av::EVENT_ID_ENDPOINT_NO_CAMERA_VIDEO, "teacher1"));
  ASSERT_EQ(av::AV_OK, teacher.context->ExitRoom());
  EXPECT_TRUE(student.delegate.WaitFor("endpoints", av::EVENT_ID_ENDPOINT_EXIT, "teacher1"));
}

TEST_F(BrokerRoomTest, AWrongSignatureIsRefused) {
  Member intruder(broker, "student1", "not-the-signature");
  ASSERT_NE(intruder.context, nullptr);
  EXPECT_EQ(1, intruder.Enter(42));
  EXPECT_EQ(nullptr, intruder.context->GetRoom());
}

TEST_F(BrokerRoomTest, MalformedFramesOfAPeerAreDropped) {
  Member student(broker, "student1");
  ASSERT_EQ(0, student.Enter(43));
  FrameCollector received;
  auto* video = student.context->GetVideoDeviceMgr();
  auto* remote = static_cast<av::AVRemoteVideoDevice*>(video->GetDeviceById(av::DEVICE_REMOTE_VIDEO));
  remote->SetRenderCallback(&FrameCollector::Callback, &received);
  ASSERT_EQ(av::AV_OK, video->SelectOutputDevice(av::DEVICE_REMOTE_VIDEO, true));

  RawPeer peer(broker.port(), "student2", broker.Sign("student2"));
  ASSERT_TRUE(peer.ok());
  peer.Publish(43, "S 1 0 0 0");
  ASSERT_TRUE(student.delegate.WaitFor("camera", 0, "student2"));
  const std::vector<std::string> bad = {
      "F 1 320 240 0\nnot a jpeg at all",
      "F 1 9000 9000 0\n\xFF\xD8\xFF\xE0",
      "F 1 320 240",
      "F 7 320 240 0\n",
      "F\n",
      "S x",
      std::string("F 1 2 2 0\n") + std::string(40, '\xFF'),
  };
  for (const auto& payload : bad) peer.Publish(43, payload);
  peer.Publish(43, "B");
  ASSERT_TRUE(student.delegate.WaitFor("endpoints", av::EVENT_ID_ENDPOINT_EXIT, "student2"));
  EXPECT_EQ(0, received.Count());
}

}  // namespace
