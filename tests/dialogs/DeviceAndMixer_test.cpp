// The device check and the mixer on a classroom window: level bars, sample blocks, device choices
// (stored by index and id), the mixer's switches and what they ask of the video view.
#include <string>
#include <vector>

#include "app/Globals.h"
#include "classroom/WindowMessages.h"
#include "media/av/DeviceComboList.h"
#include "media/av/SoundIn.h"
#include "platform/wave/WaveDevices.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/profileapi.h"
#include "tests/dialogs/DialogTestSupport.h"

namespace {

using dialogtest::Click;
using dialogtest::Find;

// A missing file or key reads as empty text, which the tests take as "nothing stored". The buffer
// holds 127 characters and the terminator.
std::wstring Stored(const wchar_t* key) {
  wchar_t value[128] = {};
  GetPrivateProfileStringW(L"Config", key, L"", value, 128, DeviceComboList::DeviceConfigFile().c_str());
  return value;
}

// Sets up two scripted microphones. The video view's list names them with the same ids and in the
// same order, so row 1 of the combo box is "Mic B" on both sides.
class DeviceCheckTest : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    WaveDevices::ScriptDevices(WaveDirection::Capture, {{L"Mic A", "", "capture:a"}, {L"Mic B", "", "capture:b"}});
    window_ = OpenClassroom(1);
    ASSERT_NE(window_, nullptr);
    view().m_micList = {{"capture:a", "Mic A"}, {"capture:b", "Mic B"}};
    DeviceComboList::Fill(Dialog().Combo(L"combomic"), view().m_micList, DeviceComboList::Tip::DeviceId, true);
    Dialog().Combo(L"combomic")->SelectItem(0, false);
    // Removed last, so that nothing stored while the list was filled and selected is left for a
    // test to read.
    std::filesystem::remove(Utf8::FromWide(DeviceComboList::DeviceConfigFile()));
  }
  void TearDown() override {
    // The loopback is stopped while the window is still there, and the scripted devices are
    // withdrawn only after the base tear-down. The input level is global and would otherwise carry
    // over into the next test.
    Dialog().Loopback().StopRecording();
    Dialog().Loopback().StopPlayback();
    view().m_imLoggedIn = false;
    g_micInputLevel = 0;
    dialogtest::DialogTest::TearDown();
    WaveDevices::ScriptDevices(WaveDirection::Capture, {});
  }

  CDerviceManageDlg& Dialog() { return window_->m_derviceManageDlg; }
  CVideoViewDlg& view() { return window_->VideoView(); }
  void ChooseMic(int index) { Dialog().Combo(L"combomic")->SelectItem(index, false); }
  int LitBars() {
    int lit = 0;
    for (int i = 0; i < CDerviceManageDlg::kLevelBars; ++i) lit += Dialog().BarShowsLit(i);
    return lit;
  }

  CMainWindow* window_ = nullptr;
};

TEST_F(DeviceCheckTest, TheBarsShowTheInputLevelEvery100Ms) {
  // The count is the level divided by ten, rounded down, plus one: 55 gives 5 + 1 = 6 bars. The
  // fall from 110 to 20 checks that bars also go out again.
  for (const auto& [level, lit] : std::vector<std::pair<int, int>>{{0, 1}, {9, 1}, {55, 6}, {110, 11}, {20, 3}}) {
    g_micInputLevel = level;
    ::SendMessageW(Dialog().GetHWND(), WM_TIMER, CDerviceManageDlg::kLevelTimer, 0);
    EXPECT_EQ(LitBars(), lit) << level;
    EXPECT_TRUE(Dialog().BarShowsLit(0));
  }
}

TEST_F(DeviceCheckTest, SampleBlocksCountEverySecondOneAndBrokenOnesNever) {
  // The samples are at the 16-bit maximum, so a block that is looked at lights 11 bars and cannot
  // be mistaken for the resting state of one.
  std::vector<std::int16_t> loud(3000, 32767);
  DeviceSampleBlock block{loud.data(), loud.size() * 2};
  // Five bytes are no whole number of 16-bit samples. The next block gives a size but no data, and
  // the loop below also sends a null block.
  DeviceSampleBlock odd{loud.data(), 5};
  DeviceSampleBlock empty{nullptr, 100};
  g_micInputLevel = 0;
  ::SendMessageW(Dialog().GetHWND(), WM_TIMER, CDerviceManageDlg::kLevelTimer, 0);
  ASSERT_EQ(LitBars(), 1);
  for (DeviceSampleBlock* broken : {&odd, &empty, static_cast<DeviceSampleBlock*>(nullptr)})
    ::SendMessageW(Dialog().GetHWND(), WM_CLASS_DEVICE_USER(), 0, reinterpret_cast<LPARAM>(broken));
  EXPECT_EQ(LitBars(), 1);
  int firstLit = -1;
  // Which of two successive blocks is looked at depends on how many came before, so the bars are
  // read after the first and again after the second.
  for (int i = 0; i < 2; ++i) {
    ::SendMessageW(Dialog().GetHWND(), WM_CLASS_DEVICE_USER(), 0, reinterpret_cast<LPARAM>(&block));
    if (i == 0) firstLit = LitBars();
  }
  // One of the two blocks was looked at, and it was loud.
  EXPECT_TRUE(firstLit == 11 || LitBars() == 11);
}

TEST_F(DeviceCheckTest, AMicrophoneChosenDuringTheLoopbackIsUsedAndStoredByIndexAndId) {
  ChooseMic(1);  // the loopback does not run: nothing changes
  EXPECT_EQ(Stored(L"micid"), L"");
  // Back to the first row, so that choosing row 1 below is a real change of the selection.
  ChooseMic(0);

  Dialog().Loopback().StartRecording();
  ASSERT_TRUE(Dialog().Loopback().GetSoundIn().IsRecording());
  ChooseMic(1);
  EXPECT_EQ(Stored(L"micid"), L"1");
  EXPECT_EQ(Stored(L"micdev"), L"capture:b");
  EXPECT_EQ(Dialog().ChosenMicName(), L"Mic B");
  // Changing the device in mid-recording must leave the recording running.
  EXPECT_TRUE(Dialog().Loopback().GetSoundIn().IsRecording());

  // The stored id finds the device again after the list changed its order.
  const std::vector<AvDeviceEntry> reordered = {{"capture:b", "Mic B"}, {"capture:x", "X"}, {"capture:a", "Mic A"}};
  // The stored index 1 would now point at "X"; the stored id "capture:b" is found at 0 and wins.
  EXPECT_EQ(DeviceComboList::StoredIndex(DeviceComboList::DeviceConfigFile(), L"micdev", L"micid", reordered), 0);
}

// Each pass shows the dialog anew, because every one of the three buttons hides it. The main
// window has to be enabled again after each of them, or the classroom would stay locked.
TEST_F(DeviceCheckTest, OkReopensTheRoomMicrophoneAndEveryButtonStopsTheLoopback) {
  dialogtest::WindowMessageLog log(window_->VideoViewWindow());
  for (const wchar_t* button : {L"btnOK", L"btnCancle", L"btnClose"}) {
    view().m_micOn = true;
    Dialog().Loopback().StartRecording();
    Dialog().ShowBlocking();
    // Drops what starting the loopback and showing the dialog sent, so that only the click is
    // counted.
    log.Clear();
    Click(Find(Dialog(), button));
    EXPECT_FALSE(dialogtest::IsShown(Dialog().GetHWND())) << button;
    EXPECT_TRUE(::IsWindowEnabled(window_->GetHWND())) << button;
    EXPECT_FALSE(Dialog().Loopback().GetSoundIn().IsRecording()) << button;
    EXPECT_EQ(log.Of({WM_CLASS_AV_OPEN_MIC}).size(), std::wstring(button) == L"btnOK" ? 1u : 0u) << button;
  }
}

// One row of the table below: the state before, one action, and what must follow.
struct MixerCase {
  int role;
  int classState;
  int speakMode;
  bool roomMicOn;
  bool switchOn;  // the mixer's microphone switch before
  enum Action { kClick, kMicOn, kMicOff } action;
  UINT sent;       // what reaches the video view, 0 for nothing
  bool switchAfter;
};

// The table runs through TEST_P. The TEST_F cases on this fixture have no parameter, so GetParam
// must not be called in them.
class MixerTest : public dialogtest::DialogTest, public ::testing::WithParamInterface<MixerCase> {};

TEST_P(MixerTest, TheMicrophoneSwitchAsksTheRoomOnlyForTheTeacherInClassInSpeakMode1) {
  const MixerCase& c = GetParam();
  CMainWindow* window = OpenClassroom(c.role);
  ASSERT_NE(window, nullptr);
  CMixerDlg& mixer = window->m_mixerDlg;
  g_classState = c.classState;
  g_speakMode = c.speakMode;
  window->VideoView().m_micOn = c.roomMicOn;
  ::SendMessageW(mixer.GetHWND(), c.switchOn ? WM_CLASS_MIXER_MIC_ON : WM_CLASS_MIXER_MIC_OFF, 0, 0);
  if (mixer.m_micEnabled != c.switchOn) {
    // 3355 on outside the teacher's class still switches the look; set it as the case wants.
    mixer.m_micEnabled = c.switchOn;
  }
  // Set a second time because the message that prepared the switch may have changed the room's
  // state; the action has to start from the values of the case.
  window->VideoView().m_micOn = c.roomMicOn;
  // Attached only after the preparation, so messages sent by the set-up are not counted.
  dialogtest::WindowMessageLog log(window->VideoViewWindow());
  switch (c.action) {
    case MixerCase::kClick: Click(Find(mixer, L"btnMic")); break;
    case MixerCase::kMicOn: ::SendMessageW(mixer.GetHWND(), WM_CLASS_MIXER_MIC_ON, 0, 0); break;
    case MixerCase::kMicOff: ::SendMessageW(mixer.GetHWND(), WM_CLASS_MIXER_MIC_OFF, 0, 0); break;
  }
  const std::vector<UINT> sent = log.Of({WM_CLASS_AV_OPEN_MIC, WM_CLASS_AV_CLOSE_MIC});
  // The whole list is compared, so a second open or close message fails the test too.
  EXPECT_EQ(sent, c.sent ? std::vector<UINT>{c.sent} : std::vector<UINT>{});
  EXPECT_EQ(mixer.m_micEnabled, c.switchAfter);
  auto* slider = static_cast<CSliderUI*>(Find(mixer, L"micControlor"));
  EXPECT_EQ(slider->GetMaxValue(), 100);
  // The slider drops to 0 while the switch is off and shows the kept microphone volume while it is
  // on.
  EXPECT_EQ(slider->GetValue(), c.switchAfter ? mixer.MicVolume() : 0);
}

// A message goes out only if role, class state and speak mode are all 1, the switch really
// changes, and the room's microphone is not already as wanted. In the first row all of this holds,
// so the click opens the microphone. With mode 2 in the third row the switch still turns on, but
// nothing is sent.
INSTANTIATE_TEST_SUITE_P(
    Table, MixerTest,
    ::testing::Values(
        // role, class, mode, room mic, switch, action -> sent, switch after
        MixerCase{1, 1, 1, false, false, MixerCase::kClick, WM_CLASS_AV_OPEN_MIC, true},
        MixerCase{1, 1, 1, true, true, MixerCase::kClick, WM_CLASS_AV_CLOSE_MIC, false},
        MixerCase{1, 1, 2, false, false, MixerCase::kClick, 0, true},
        MixerCase{1, 0, 1, false, false, MixerCase::kClick, 0, false},  // outside class a click does nothing
        MixerCase{1, 2, 1, true, true, MixerCase::kClick, 0, true},
        MixerCase{1, 1, 1, true, false, MixerCase::kClick, 0, true},  // the room microphone is on already
        MixerCase{1, 1, 1, false, false, MixerCase::kMicOn, WM_CLASS_AV_OPEN_MIC, true},
        MixerCase{1, 1, 1, false, true, MixerCase::kMicOn, 0, true},  // on already: no second open
        MixerCase{1, 0, 1, false, false, MixerCase::kMicOn, 0, true},
        MixerCase{1, 1, 2, false, false, MixerCase::kMicOn, 0, true},
        MixerCase{1, 1, 1, true, true, MixerCase::kMicOff, WM_CLASS_AV_CLOSE_MIC, false},
        MixerCase{1, 1, 1, true, false, MixerCase::kMicOff, 0, false},
        MixerCase{1, 2, 1, true, true, MixerCase::kMicOff, 0, false},
        MixerCase{2, 1, 1, false, false, MixerCase::kMicOn, 0, true},  // an assistant: the look only
        MixerCase{2, 1, 1, true, true, MixerCase::kMicOff, 0, false},
        MixerCase{3, 1, 1, false, false, MixerCase::kMicOn, 0, true},
        MixerCase{3, 1, 1, false, false, MixerCase::kClick, 0, false}));  // no microphone switch in its skin

TEST_F(MixerTest, TwoSpeakerClicksBringTheSpeakerAndItsVolumeBack) {
  CMainWindow* window = OpenClassroom(1);
  ASSERT_NE(window, nullptr);
  CMixerDlg& mixer = window->m_mixerDlg;
  auto* slider = static_cast<CSliderUI*>(Find(mixer, L"voiceControlor"));
  EXPECT_EQ(slider->GetValue(), 80);
  ASSERT_TRUE(window->VideoView().m_speakerOn);
  Click(Find(mixer, L"btnVoice"));
  EXPECT_FALSE(window->VideoView().m_speakerOn);
  EXPECT_EQ(slider->GetValue(), 0);
  // With the speaker off the slider also refuses the mouse, so it cannot be dragged away from 0.
  EXPECT_FALSE(slider->IsMouseEnabled());
  Click(Find(mixer, L"btnVoice"));
  EXPECT_TRUE(window->VideoView().m_speakerOn);
  EXPECT_EQ(slider->GetValue(), 60);
  EXPECT_TRUE(slider->IsMouseEnabled());
}

// The close message comes first, while the window is shown; after the deactivation it would be
// hidden anyway and the check would prove nothing.
TEST_F(MixerTest, ItHidesWhenItLosesTheActivationAndNeverCloses) {
  CMainWindow* window = OpenClassroom(1);
  ASSERT_NE(window, nullptr);
  CMixerDlg& mixer = window->m_mixerDlg;
  ::ShowWindow(mixer.GetHWND(), SW_SHOW);
  ::SendMessageW(mixer.GetHWND(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(dialogtest::IsShown(mixer.GetHWND()));
  ::SendMessageW(mixer.GetHWND(), WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_FALSE(dialogtest::IsShown(mixer.GetHWND()));
}

}  // namespace
