// Two clients of the local-devices backend share a room through the messaging broker: presence,
// the teacher's camera as JPEG frames, refusal of bad logins and of malformed frames.
#include <gtest/gtest.h>
#include <mosquitto.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/av/JpegCodec.h"
#include "veko/BuildConfig.h"

#include "tests/av/AvBroker.h"
#include "tests/av/RawPeer.h"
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

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string JpegOf(int w, int h) {
  std::vector<std::uint8_t> bgr(static_cast<std::size_t>(w) * h * 3, 0x80), jpeg;
  av::detail::EncodeJpeg(bgr.data(), w, h, 70, &jpeg);
  return std::string(jpeg.begin(), jpeg.end());
}

std::uint64_t Tip(av::AVRoomMulti* room, const std::string& name) {
  const std::string tips = room->GetQualityTips();
  const auto at = tips.find(name + "=");
  return at == std::string::npos ? ~0ull : std::stoull(tips.substr(at + name.size() + 1));
}

TEST_F(BrokerRoomTest, FramesOtherThanTheAnnouncedViewAreRefusedUndecoded) {
  FrameCollector received;  // outlives the member, whose network thread delivers into it
  Member student(broker, "student1");
  ASSERT_EQ(0, student.Enter(43));
  auto* video = student.context->GetVideoDeviceMgr();
  auto* remote = static_cast<av::AVRemoteVideoDevice*>(video->GetDeviceById(av::DEVICE_REMOTE_VIDEO));
  remote->SetRenderCallback(&FrameCollector::Callback, &received);
  ASSERT_EQ(av::AV_OK, video->SelectOutputDevice(av::DEVICE_REMOTE_VIDEO, true));

  RawPeer peer(broker.port(), "student2", broker.Sign("student2"));
  ASSERT_TRUE(peer.ok());
  peer.Publish(43, "S 1 0 0 0 0 v1=320x240@10");
  ASSERT_TRUE(student.delegate.WaitFor("camera", 0, "student2"));
  // The view is received (semi-automatic mode): a frame as announced arrives.
  const std::string good = "F 1 320 240 0\n" + JpegOf(320, 240);
  // Until the subscription is in place; slowly, within the announced rate.
  ASSERT_TRUE(WaitUntil([&] {
    peer.Publish(43, good, "camera");
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return received.Count() > 0;
  }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const int before = received.Count();
  const std::uint64_t refused = Tip(student.context->GetRoom(), "frames_refused");

  const std::string huge = ReadFile(std::string(VEKO_SOURCE_DIR) + "/tests/av/data/huge_claimed_size.jpg");
  ASSERT_EQ(312u, huge.size());
  const std::vector<std::string> bad = {
      "F 1 8192 8192 0\n" + huge,  // larger than announced
      "F 1 320 240 0\n" + huge,    // the picture itself claims 8192 x 8192
      "F 1 640 480 0\n" + JpegOf(640, 480),
      "F 1 320 240 0\nnot a jpeg at all",
      "F 2 320 240 0\n" + JpegOf(320, 240),  // another view's header on the camera topic
      "F 1 320 240",
      "F\n",
  };
  const auto t0 = std::chrono::steady_clock::now();
  for (const auto& payload : bad) peer.Publish(43, payload, "camera");
  // In order on the topic: once this one is through, every bad one was handled.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  peer.Publish(43, good, "camera");
  ASSERT_TRUE(WaitUntil([&] { return received.Count() > before; }));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(800));  // nothing was decoded
  EXPECT_EQ(before + 1, received.Count());
  EXPECT_EQ(refused + bad.size(), Tip(student.context->GetRoom(), "frames_refused"));
  const std::vector<std::string> noise = {"S x", "A", "A 1\n", "Z"};
  for (const auto& payload : noise) peer.Publish(43, payload);
  peer.Publish(43, "B");
  ASSERT_TRUE(student.delegate.WaitFor("endpoints", av::EVENT_ID_ENDPOINT_EXIT, "student2"));
}

// A member publishes only under its own identifier, its views included.
TEST_F(BrokerRoomTest, NobodyPublishesUnderAnotherMembersTopics) {
  struct Heard {
    std::mutex mutex;
    std::vector<std::string> topics;
  } heard;
  mosquitto* listener = mosquitto_new("listener-raw", true, &heard);
  mosquitto_username_pw_set(listener, "student1", broker.Sign("student1").c_str());
  mosquitto_message_callback_set(listener, [](mosquitto*, void* self, const mosquitto_message* m) {
    auto* h = static_cast<Heard*>(self);
    std::lock_guard lock(h->mutex);
    h->topics.push_back(m->topic);
  });
  ASSERT_EQ(MOSQ_ERR_SUCCESS, mosquitto_connect(listener, "127.0.0.1", broker.port(), 10));
  ASSERT_EQ(MOSQ_ERR_SUCCESS, mosquitto_loop_start(listener));
  mosquitto_subscribe(listener, nullptr, "veko/g/av~44/#", 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  RawPeer forger(broker.port(), "student2", broker.Sign("student2"));
  ASSERT_TRUE(forger.ok());
  mosquitto* as_other = mosquitto_new("forger-raw2", true, nullptr);
  mosquitto_username_pw_set(as_other, "student2", broker.Sign("student2").c_str());
  ASSERT_EQ(MOSQ_ERR_SUCCESS, mosquitto_connect(as_other, "127.0.0.1", broker.port(), 10));
  ASSERT_EQ(MOSQ_ERR_SUCCESS, mosquitto_loop_start(as_other));
  for (const char* topic : {"veko/g/av~44/teacher1", "veko/g/av~44/teacher1/camera", "veko/g/av~44/teacher1/x/y"})
    mosquitto_publish(as_other, nullptr, topic, 9, "S 1 0 0 0", 1, false);
  forger.Publish(44, "F 1 2 2 0\n", "camera");
  forger.Publish(44, "S 0 0 0 0 0");
  const auto heardOwn = [&] {
    std::lock_guard lock(heard.mutex);
    return heard.topics.size() >= 2;
  };
  EXPECT_TRUE(WaitUntil(heardOwn));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  {
    std::lock_guard lock(heard.mutex);
    EXPECT_EQ((std::vector<std::string>{"veko/g/av~44/student2/camera", "veko/g/av~44/student2"}), heard.topics);
  }
  for (mosquitto* m : {listener, as_other}) {
    mosquitto_disconnect(m);
    mosquitto_loop_stop(m, false);
    mosquitto_destroy(m);
  }
}

}  // namespace
