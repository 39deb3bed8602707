// Sound and views between members on a real broker: a member in another process is heard at the
// scaled level, a client without the authority is not played, views reach only who asked, and a
// short broker outage does not end the room while a long one does, once.
#include <gtest/gtest.h>
#include <opus/opus.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "tests/av/AvBroker.h"
#include "tests/av/RawPeer.h"
#include "tests/av/SdkTestClient.h"
#include "tests/av/SoundTestSupport.h"

// Fontconfig keeps its caches for the life of the process (the test-pattern camera draws text).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern char** environ;

namespace {

using namespace avtest;
using namespace std::chrono_literals;

constexpr std::uint64_t kTeacherBits = ~0ull;
constexpr std::uint64_t kStudentBits = 0xAB;

// The folder is fixed before main; each test writes its config.ini once the broker's port is known.
const std::string kFolder = [] {
  const std::string folder = MakeProgramFolder("", true);
  UseProgramFolder(folder);
  return folder;
}();

std::uint64_t Tip(av::AVContext* context, const std::string& name) {
  auto* room = context->GetRoom();
  const std::string tips = room ? room->GetQualityTips() : std::string();
  const auto at = tips.find(name + "=");
  return at == std::string::npos ? 0 : std::stoull(tips.substr(at + name.size() + 1));
}

struct Member {
  Member(const AvBroker& broker, const std::string& id, std::uint64_t bits, int video_recv_mode = 1)
      : context(StartContext(id, broker.Sign(id))) {
    av::EnterRoomParam param;
    param.relation_id = 77;
    param.auth_bits = bits;
    param.video_recv_mode = video_recv_mode;
    if (context && context->EnterRoom(&delegate, param) == av::AV_OK) entered = delegate.WaitValue("enter") == 0;
  }
  ~Member() {
    if (!context) return;
    SpeakerTap::Detach(context);
    context->Destroy();
  }
  void Select(av::AVDeviceMgr* mgr, const std::string& id, bool on, bool input) {
    AVDeviceWaiter waiter;
    mgr->SetDeviceOperationCallback(&AVDeviceWaiter::Callback, &waiter);
    ASSERT_EQ(av::AV_OK, input ? mgr->SelectInputDevice(id, on) : mgr->SelectOutputDevice(id, on));
    ASSERT_EQ(0, waiter.Wait());
    mgr->SetDeviceOperationCallback(nullptr, nullptr);
  }
  void Speaker(bool on) {
    auto* audio = context->GetAudioDeviceMgr();
    Select(audio, audio->GetDeviceByIndex(av::DEVICE_PLAYER, 0)->GetId(), on, false);
  }
  void Mic(bool on) {
    auto* audio = context->GetAudioDeviceMgr();
    Select(audio, audio->GetDeviceByIndex(av::DEVICE_MIC, 0)->GetId(), on, true);
  }
  void Camera(bool on) {
    auto* video = context->GetVideoDeviceMgr();
    auto* camera = static_cast<av::AVCameraDevice*>(video->GetDeviceByIndex(av::DEVICE_CAMERA, 0));
    av::VideoFormat format;
    format.width = 160;
    format.height = 120;
    camera->SetPreviewParam(format);
    Select(video, camera->GetId(), on, true);
  }
  void ReceiveRemoteCamera(FrameCollector* frames) {
    auto* video = context->GetVideoDeviceMgr();
    auto* remote = static_cast<av::AVRemoteVideoDevice*>(video->GetDeviceById(av::DEVICE_REMOTE_VIDEO));
    remote->SetRenderCallback(&FrameCollector::Callback, frames);
    Select(video, av::DEVICE_REMOTE_VIDEO, true, false);
  }
  int Disconnects() const {
    int n = 0;
    for (const auto& e : delegate.Events()) n += e.kind == "disconnect";
    return n;
  }
  av::AVContext* context;
  RecordingDelegate delegate;
  bool entered = false;
};

// A member in a process of its own (tests/av/helpers/RoomMember.cpp), driven line by line.
class ChildMember {
 public:
  ChildMember(const AvBroker& broker, const std::string& id, std::uint64_t bits) {
    int to_child[2], from_child[2];
    if (::pipe(to_child) != 0 || ::pipe(from_child) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
    posix_spawn_file_actions_addclose(&actions, to_child[1]);
    posix_spawn_file_actions_addclose(&actions, from_child[0]);
    char bits_text[32];
    std::snprintf(bits_text, sizeof bits_text, "%llx", static_cast<unsigned long long>(bits));
    const std::string sig = broker.Sign(id);
    std::vector<std::string> args = {VEKO_AV_ROOM_MEMBER, kFolder, id, sig, "77", bits_text};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, VEKO_AV_ROOM_MEMBER, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(to_child[0]);
    ::close(from_child[1]);
    in_ = ::fdopen(to_child[1], "w");
    out_ = ::fdopen(from_child[0], "r");
  }
  ~ChildMember() {
    if (in_) std::fclose(in_);  // end of input: it leaves the room
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    if (out_) std::fclose(out_);
  }
  // The next line it prints (without the newline); empty when it ended.
  std::string Line() {
    char buf[256];
    if (!out_ || !std::fgets(buf, sizeof buf, out_)) return {};
    std::string line = buf;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }
  bool Command(const std::string& command) {
    std::fprintf(in_, "%s\n", command.c_str());
    std::fflush(in_);
    return Line() == "ok " + command;
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

class BrokerSoundTest : public ::testing::Test {
 protected:
  void UseConfig(const std::string& extra = "") {
    std::ofstream(kFolder + "config/config.ini") << "[Config]\r\nAvBackend=local\r\nImPort=" << broker.port()
                                                 << "\r\nAvNullMicTone=1000\r\nAvCameraFps=10\r\n" << extra;
  }
  void SetUp() override {
    if (broker.port() <= 0) GTEST_SKIP() << "no broker (mosquitto) on this machine";
    UseConfig();
  }
  AvBroker broker{{"teacher1", "student1", "student2"}};
};

bool Hears(const SpeakerTap& tap, double rms, std::chrono::milliseconds limit = 3s) {
  return WaitUntil([&] { return ToneRms(tap.Last(200ms), 1000) > rms; }, limit);
}

TEST_F(BrokerSoundTest, AMemberInAnotherProcessIsHeardUntilItsAuthorityIsTaken) {
  // Before the members: what their threads call must outlive them.
  SpeakerTap tap;
  Member student(broker, "student1", kStudentBits);
  ASSERT_TRUE(student.entered);
  tap.Attach(student.context);
  student.Speaker(true);
  ChildMember teacher(broker, "teacher1", kTeacherBits);
  ASSERT_EQ("entered 0", teacher.Line());
  ASSERT_TRUE(teacher.Command("mic on"));

  ASSERT_TRUE(Hears(tap, kToneRms * 0.8)) << student.context->GetRoom()->GetQualityTips();
  EXPECT_TRUE(HearsLevel(tap, kToneRms, kToneRms * kLevelTolerance, 300ms)) << ToneRms(tap.Last(300ms), 1000);
  // Within the jitter bound: 200 ms of buffer plus a block each way.
  EXPECT_LT(Tip(student.context, "play_delay_median_us"), 260000u);

  auto* speaker = static_cast<av::AVPlayerDevice*>(
      student.context->GetAudioDeviceMgr()->GetDeviceByIndex(av::DEVICE_PLAYER, 0));
  speaker->SetVolume(30);
  EXPECT_TRUE(HearsLevel(tap, kToneRms * 0.3, kToneRms * kLevelTolerance / 2.5, 200ms))
      << ToneRms(tap.Last(200ms), 1000);
  speaker->SetVolume(0);
  EXPECT_TRUE(WaitUntil([&] { return Rms(tap.Last(100ms)) == 0; })) << "a muted speaker still plays";
  speaker->SetVolume(100);
  ASSERT_TRUE(Hears(tap, kToneRms * 0.8));

  const auto taken = std::chrono::steady_clock::now();
  ASSERT_TRUE(teacher.Command("auth ab"));
  EXPECT_TRUE(WaitUntil([&] { return Rms(tap.Last(200ms)) == 0; })) << "still heard";
  EXPECT_LT(tap.LastLoud(kToneRms * 0.05) - taken, kStopBound);
}

TEST_F(BrokerSoundTest, AClientWithoutTheAuthorityIsNotPlayed) {
  // Before the members: what their threads call must outlive them.
  SpeakerTap tap;
  Member teacher(broker, "teacher1", kTeacherBits);
  ASSERT_TRUE(teacher.entered);
  tap.Attach(teacher.context);
  teacher.Speaker(true);

  RawPeer rogue(broker.port(), "student2", broker.Sign("student2"));
  ASSERT_TRUE(rogue.ok());
  rogue.Publish(77, "S 0 0 0 0 0");  // present, without the authority
  ASSERT_TRUE(teacher.delegate.WaitFor("endpoints", av::EVENT_ID_ENDPOINT_ENTER, "student2"));
  int error = 0;
  OpusEncoder* encoder = opus_encoder_create(48000, 1, OPUS_APPLICATION_AUDIO, &error);
  ASSERT_EQ(OPUS_OK, error);
  std::vector<opus_int16> tone(960);
  for (int seq = 0; seq < 40; ++seq) {
    for (int i = 0; i < 960; ++i) tone[i] = static_cast<opus_int16>(8000 * std::sin(2 * M_PI * (seq * 960 + i) / 48.0));
    unsigned char packet[1275];
    const int n = opus_encode(encoder, tone.data(), 960, packet, sizeof packet);
    rogue.Publish(77, "A " + std::to_string(seq) + " 1\n" + std::string(reinterpret_cast<char*>(packet), n));
    std::this_thread::sleep_for(20ms);
  }
  opus_encoder_destroy(encoder);
  EXPECT_TRUE(WaitUntil([&] { return Tip(teacher.context, "audio_refused_sender") >= 30u; }))
      << Tip(teacher.context, "audio_refused_sender");
  EXPECT_EQ(0, Rms(tap.Last(1000ms)));
}

TEST_F(BrokerSoundTest, ViewsReachOnlyTheMembersThatAskedForThem) {
  // Before the members: what their threads call must outlive them.
  FrameCollector frames;
  Member teacher(broker, "teacher1", kTeacherBits);
  Member student(broker, "student1", kStudentBits, av::VIDEO_RECV_MODE_MANUAL);
  ASSERT_TRUE(teacher.entered);
  ASSERT_TRUE(student.entered);
  student.ReceiveRemoteCamera(&frames);
  teacher.Camera(true);
  ASSERT_TRUE(student.delegate.WaitFor("endpoints", av::EVENT_ID_ENDPOINT_HAS_CAMERA_VIDEO, "teacher1"));
  std::this_thread::sleep_for(800ms);
  EXPECT_EQ(0u, Tip(student.context, "frame_bytes_received"));
  EXPECT_EQ(0, frames.Count());

  auto* room = student.context->GetRoom();
  ASSERT_EQ(av::AV_OK, room->RequestViewList({"teacher1"}, {av::View{av::VIDEO_SRC_TYPE_CAMERA, 1}}, nullptr, nullptr));
  ASSERT_TRUE(WaitUntil([&] { return frames.Count() >= 3; }));
  EXPECT_GT(Tip(student.context, "frame_bytes_received"), 3000u);

  ASSERT_EQ(av::AV_OK, room->CancelAllView(nullptr, nullptr));
  std::this_thread::sleep_for(300ms);
  const std::uint64_t after_cancel = Tip(student.context, "frame_bytes_received");
  std::this_thread::sleep_for(800ms);
  EXPECT_EQ(after_cancel, Tip(student.context, "frame_bytes_received"));
}

TEST_F(BrokerSoundTest, AShortOutageLeavesTheRoomAndItsSoundAndPictures) {
  // Before the members: what their threads call must outlive them.
  SpeakerTap tap;
  FrameCollector frames;
  UseConfig("AvRoomResumeMs=9000\r\n");
  Member teacher(broker, "teacher1", kTeacherBits);
  Member student(broker, "student1", kStudentBits);
  ASSERT_TRUE(teacher.entered);
  ASSERT_TRUE(student.entered);
  tap.Attach(student.context);
  student.Speaker(true);
  student.ReceiveRemoteCamera(&frames);
  teacher.Mic(true);
  teacher.Camera(true);
  ASSERT_TRUE(Hears(tap, kToneRms * 0.8)) << teacher.context->GetRoom()->GetQualityTips() << "\n---\n"
                                         << student.context->GetRoom()->GetQualityTips();
  ASSERT_TRUE(WaitUntil([&] { return frames.Count() >= 3; }));

  broker.Kill();
  std::this_thread::sleep_for(3s);
  EXPECT_LT(ToneRms(tap.Last(500ms), 1000), kToneRms * 0.05);  // a gap in the sound
  ASSERT_TRUE(broker.Restart());
  const int before = frames.Count();
  EXPECT_TRUE(Hears(tap, kToneRms * 0.8, 8s));
  EXPECT_TRUE(WaitUntil([&] { return frames.Count() >= before + 3; }, 8s));
  EXPECT_EQ(0, teacher.Disconnects());
  EXPECT_EQ(0, student.Disconnects());
  EXPECT_NE(nullptr, student.context->GetRoom());
  for (const auto& e : student.delegate.Events())
    EXPECT_FALSE(e.kind == "endpoints" && e.value == av::EVENT_ID_ENDPOINT_EXIT) << "the teacher seemed to leave";
}

TEST_F(BrokerSoundTest, AnOutagePastTheBoundEndsTheRoomOnce) {
  UseConfig("AvRoomResumeMs=1500\r\n");
  Member student(broker, "student1", kStudentBits);
  ASSERT_TRUE(student.entered);
  broker.Kill();
  EXPECT_TRUE(WaitUntil([&] { return student.Disconnects() > 0; }, 5s));
  ASSERT_TRUE(broker.Restart());
  std::this_thread::sleep_for(3s);
  EXPECT_EQ(1, student.Disconnects());
  EXPECT_EQ(nullptr, student.context->GetRoom());
}

}  // namespace
