// Sound between two loopback contexts of one process: the null microphone's 1 kHz tone reaches the
// other member's speaker at the volume-scaled level, music rides with it, mute silences it, and
// taking the authority stops it.
#include <gtest/gtest.h>

#include "tests/av/SdkTestClient.h"
#include "tests/av/SoundTestSupport.h"

namespace {

using namespace avtest;
using namespace std::chrono_literals;

const std::string kFolder = [] {
  const std::string folder =
      MakeProgramFolder("[Config]\r\nAvBackend=loopback\r\nAvNullMicTone=1000\r\nAvSystemMixPcm=null:440\r\n", false);
  UseProgramFolder(folder);
  return folder;
}();

constexpr std::uint64_t kTeacherBits = ~0ull;
constexpr std::uint64_t kStudentBits = 0xAB;
constexpr std::uint64_t kStudentSpeaking = 0xAF;

struct Member {
  Member(const std::string& id, std::uint64_t bits) : context(StartContext(id)) {
    av::EnterRoomParam param;
    param.relation_id = 31;
    param.auth_bits = bits;
    if (context && context->EnterRoom(&delegate, param) == av::AV_OK) entered = delegate.WaitFor("enter", 0);
  }
  ~Member() {
    if (context) {
      SpeakerTap::Detach(context);
      context->Destroy();
    }
  }
  av::AVAudioDeviceMgr* Audio() { return context->GetAudioDeviceMgr(); }
  template <class T>
  T* First(const char* type) {
    return static_cast<T*>(Audio()->GetDeviceByIndex(type, 0));
  }
  void Enable(const char* type, bool on, bool input) {
    AVDeviceWaiter waiter;
    Audio()->SetDeviceOperationCallback(&AVDeviceWaiter::Callback, &waiter);
    const std::string id = Audio()->GetDeviceByIndex(type, 0)->GetId();
    ASSERT_EQ(av::AV_OK, input ? Audio()->SelectInputDevice(id, on) : Audio()->SelectOutputDevice(id, on));
    ASSERT_EQ(0, waiter.Wait());
    Audio()->SetDeviceOperationCallback(nullptr, nullptr);
  }
  int ChangeAuthority(std::uint64_t bits) {
    return context->GetRoom()->ChangeAuthority(bits, "", nullptr, nullptr);
  }
  av::AVContext* context;
  RecordingDelegate delegate;
  bool entered = false;
};

// Waits until the speaker has played `span` of steady sound louder than `rms`.
bool WaitForSound(const SpeakerTap& tap, double rms, std::chrono::milliseconds span = 300ms) {
  return WaitUntil([&] { return tap.Last(span).size() >= 48 * static_cast<std::size_t>(span.count()) &&
                            Rms(tap.Last(span)) > rms; },
                   3s);
}

TEST(LoopbackSound, TheTonesReachTheOtherSpeakerAtTheScaledLevel) {
  // Before the members: what their threads call must outlive them.
  SpeakerTap tap;
  Member teacher("teacher1", kTeacherBits), student("student1", kStudentBits);
  ASSERT_TRUE(teacher.entered);
  ASSERT_TRUE(student.entered);
  tap.Attach(student.context);
  student.Enable(av::DEVICE_PLAYER, true, false);
  teacher.Enable(av::DEVICE_MIC, true, true);

  ASSERT_TRUE(WaitForSound(tap, kToneRms * 0.5));
  EXPECT_TRUE(HearsLevel(tap, kToneRms, kToneRms * kLevelTolerance, 400ms)) << ToneRms(tap.Last(400ms), 1000);
  auto heard = tap.Last(400ms);
  EXPECT_LT(ToneRms(heard, 440), kToneRms * 0.05);
  const std::string tips = student.context->GetRoom()->GetQualityTips();
  EXPECT_NE(std::string::npos, tips.find("play_delay_median_us=")) << tips;
  EXPECT_GT(teacher.First<av::AVMicDevice>(av::DEVICE_MIC)->GetDynamicVolume(), 15);

  // The microphone at half and the speaker at half: a quarter.
  teacher.First<av::AVMicDevice>(av::DEVICE_MIC)->SetVolume(50);
  student.First<av::AVPlayerDevice>(av::DEVICE_PLAYER)->SetVolume(50);
  EXPECT_TRUE(HearsLevel(tap, kToneRms / 4, kToneRms * kLevelTolerance / 2.5, 300ms))
      << ToneRms(tap.Last(300ms), 1000);

  // Music with the teacher's voice, at its own volume.
  auto* accompany = static_cast<av::AVAccompanyDevice*>(teacher.Audio()->GetDeviceById(av::DEVICE_ACCOMPANY));
  ASSERT_EQ(av::AV_OK, accompany->SetSource("", "", av::ACCOMPANY_SOURCE_SYSTEM));
  ASSERT_EQ(av::AV_OK, teacher.Audio()->SetAccompanyVolume(40));
  teacher.Enable(av::DEVICE_ACCOMPANY, true, true);
  EXPECT_TRUE(HearsLevel(tap, kToneRms * 0.4 / 2, kToneRms * kLevelTolerance / 2.5, 300ms, 440))
      << ToneRms(tap.Last(300ms), 440);
  heard = tap.Last(300ms);
  EXPECT_NEAR(kToneRms / 4, ToneRms(heard, 1000), kToneRms * kLevelTolerance / 2.5);

  // Muted speaker: silence; closed speaker: nothing played at all.
  student.First<av::AVPlayerDevice>(av::DEVICE_PLAYER)->SetVolume(0);
  EXPECT_TRUE(WaitUntil([&] { return Rms(tap.Last(100ms)) == 0; })) << "a muted speaker still plays";
  student.Enable(av::DEVICE_PLAYER, false, false);
  const std::size_t played = tap.Count();
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(played, tap.Count());
}

TEST(LoopbackSound, OnlyAMemberHoldingTheAuthorityIsHeard) {
  // Before the members: what their threads call must outlive them.
  SpeakerTap tap;
  Member teacher("teacher2", kTeacherBits), student("student2", kStudentBits);
  ASSERT_TRUE(teacher.entered);
  ASSERT_TRUE(student.entered);
  tap.Attach(teacher.context);
  teacher.Enable(av::DEVICE_PLAYER, true, false);
  // The student's microphone runs, but the student may not speak: nothing is sent.
  student.Enable(av::DEVICE_MIC, true, true);
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(0, Rms(tap.Last(300ms)));
  EXPECT_EQ(0, student.First<av::AVMicDevice>(av::DEVICE_MIC)->GetDynamicVolume());
  EXPECT_NE(std::string::npos, student.context->GetRoom()->GetQualityTips().find("audio_sent=0\n"));

  // Given the microphone: heard.
  ASSERT_EQ(av::AV_OK, student.ChangeAuthority(kStudentSpeaking));
  ASSERT_TRUE(WaitForSound(tap, kToneRms * 0.5));

  // Taken back: silent within 100 ms.
  const auto taken = std::chrono::steady_clock::now();
  ASSERT_EQ(av::AV_OK, student.ChangeAuthority(kStudentBits));
  EXPECT_TRUE(WaitUntil([&] { return Rms(tap.Last(200ms)) == 0; })) << "still heard";
  EXPECT_LT(tap.LastLoud(kToneRms * 0.05) - taken, kStopBound);
}

}  // namespace
