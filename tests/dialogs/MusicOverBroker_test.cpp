// Background music between two members on a real broker: the teacher's classroom window plays the
// system mix (a generated tone here) into its room through the music menu; a student in the room
// hears it at the accompaniment's volume, and the stop button silences it.
#include <cmath>
#include <string>

#include "app/Globals.h"
#include "classroom/WindowMessages.h"
#include "media/av/VideoViewWindow.h"
#include "tests/av/AvBroker.h"
#include "tests/av/SdkTestClient.h"
#include "tests/av/SoundTestSupport.h"
#include "tests/dialogs/DialogTestSupport.h"

// Fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using namespace std::chrono_literals;

constexpr int kRoom = 5151;
constexpr double kToneHz = 700;
constexpr double kAccompanyVolume = 0.15;  // the music items set 15

class MusicOverBrokerTest : public dialogtest::DialogTest {};

TEST_F(MusicOverBrokerTest, TheStudentHearsTheTeachersMusicUntilItIsStopped) {
  avtest::AvBroker broker({"teacher1", "student1"});
  if (broker.port() <= 0) GTEST_SKIP() << "no broker (mosquitto) on this machine";
  dialogtest::SetConfigValue("AvBackend", "local");
  dialogtest::SetConfigValue("ImPort", std::to_string(broker.port()));
  dialogtest::SetConfigValue("AvSystemMixPcm", "null:700");

  CMainWindow* window = OpenClassroom(1);
  ASSERT_NE(window, nullptr);
  g_userManager.SetLectureId(kRoom);
  CVideoViewDlg& view = window->VideoView();
  SetVideoViewWindow(view.GetHWND());
  ASSERT_EQ(0, view.m_sdkWrapper.CreateContext());
  av::StartParam param;
  param.identifier = "teacher1";
  param.user_sig = broker.Sign("teacher1");
  ASSERT_EQ(0, view.m_sdkWrapper.StartContext(param));
  // The video view takes it from here: the room of the lecture, its devices, its speaker.
  ASSERT_TRUE(PumpUntil([&] { return view.m_inAvRoom.load(); }, 10s));

  // The student: a member of the same room with its speaker on.
  avtest::SpeakerTap heard;
  av::AVContext* student = avtest::StartContext("student1", broker.Sign("student1"));
  ASSERT_NE(student, nullptr);
  avtest::RecordingDelegate room;
  av::EnterRoomParam enter;
  enter.relation_id = kRoom;
  enter.auth_bits = 0xAB;
  ASSERT_EQ(av::AV_OK, student->EnterRoom(&room, enter));
  ASSERT_EQ(0, room.WaitValue("enter"));
  heard.Attach(student);
  {
    auto* audio = student->GetAudioDeviceMgr();
    avtest::AVDeviceWaiter waiter;
    audio->SetDeviceOperationCallback(&avtest::AVDeviceWaiter::Callback, &waiter);
    ASSERT_EQ(av::AV_OK, audio->SelectOutputDevice(audio->GetDeviceByIndex(av::DEVICE_PLAYER, 0)->GetId(), true));
    ASSERT_EQ(0, waiter.Wait());
    audio->SetDeviceOperationCallback(nullptr, nullptr);
  }

  window->OnMenuSysMix();
  ASSERT_TRUE(window->m_musicPlaying);
  EXPECT_FALSE(window->Ui().btnPlayMusic->IsVisible());
  EXPECT_TRUE(window->Ui().btnStopPlayMusic->IsVisible());
  ASSERT_TRUE(PumpUntil([&] { return avtest::ToneRms(heard.Last(500ms), kToneHz) > 100; }, 10s));
  PumpUntil([] { return false; }, 600ms);
  const double level = avtest::ToneRms(heard.Last(500ms), kToneHz);
  EXPECT_NEAR(level, avtest::kToneRms * kAccompanyVolume, avtest::kToneRms * kAccompanyVolume * avtest::kLevelTolerance);

  window->OnStopPlayMusicClick();
  const auto stopped = std::chrono::steady_clock::now();
  EXPECT_FALSE(window->m_musicPlaying);
  EXPECT_TRUE(window->Ui().btnPlayMusic->IsVisible());
  PumpUntil([] { return false; }, 800ms);
  EXPECT_LT(avtest::ToneRms(heard.Last(300ms), kToneHz), 30);
  EXPECT_LT(heard.LastLoud(200) - stopped, 200ms + avtest::kStopBound);

  avtest::SpeakerTap::Detach(student);
  student->Destroy();
  view.m_sdkWrapper.ExitRoom();
  PumpUntil([&] { return !view.m_inAvRoom.load(); }, 3s);
  view.m_sdkWrapper.StopContext();
  view.m_sdkWrapper.DestroyContext();
  SetVideoViewWindow(nullptr);
}

}  // namespace
