// The audio/video layer's microphones and speakers are the wave layer's devices: same order, same
// ids, so the device number the device check gives the wave layer is the device the user picked.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "platform/av/Context.h"
#include "platform/av/DeviceDiscovery.h"
#include "platform/av/DeviceWatch.h"
#include "platform/wave/WaveDevices.h"
#include "platform/win32/Utf8.h"

namespace {

using namespace av;
using namespace av::detail;

// Checks that the audio/video layer shows the wave layer's devices, first as fixed lists, then
// through a running context. The tests put a scripted device list into WaveDevices, read it back
// through ListSoundDevices or the context's device manager, and open devices by id. The script is
// state shared by the whole process, so the fixture empties both directions after each test. The
// DeviceWatch test needs none of this and compares two hand-made snapshots.
class SharedDeviceList : public ::testing::Test {
 protected:
  void TearDown() override {
    WaveDevices::ScriptDevices(WaveDirection::Capture, {});
    WaveDevices::ScriptDevices(WaveDirection::Playback, {});
  }
};

TEST_F(SharedDeviceList, BothLayersListTheSameDevicesInTheSameOrder) {
  const std::vector<WaveDevices::Entry> mics = {
      {L"Default device", "default", "default"},
      {L"USB Audio: 麦克风", "plughw:1,0", "plughw:1,0"},
      {L"HDA Intel: ALC892 Analog", "plughw:0,0", "plughw:0,0"},
      {L"Headset", "", "headset-null"},
  };
  WaveDevices::ScriptDevices(WaveDirection::Capture, mics);
  WaveDevices::ScriptDevices(WaveDirection::Playback, {{L"Default device", "default", "default"}});

  const auto av = ListSoundDevices(WaveDirection::Capture);
  const auto wave = WaveDevices::List(WaveDirection::Capture);
  // The loop below indexes both lists with one counter, so unequal sizes must end the test here.
  ASSERT_EQ(wave.size(), av.size());
  for (std::size_t i = 0; i < av.size(); ++i) {
    EXPECT_EQ(wave[i].id, av[i].id) << i;
    EXPECT_EQ(Utf8::FromWide(wave[i].name), av[i].name) << i;
  }
  EXPECT_EQ("USB Audio: 麦克风", av[1].name);
  EXPECT_EQ(1u, ListSoundDevices(WaveDirection::Playback).size());

  // A device opens by its id; an id that is not listed opens nothing.
  EXPECT_NE(nullptr, OpenSoundDevice(WaveDirection::Capture, "headset-null", 0));
  EXPECT_EQ(nullptr, OpenSoundDevice(WaveDirection::Capture, "plughw:9,9", 0));
}

TEST_F(SharedDeviceList, WithoutSoundCardsBothHaveTheNullDevice) {
  // TearDown clears only the scripted lists, not this switch, so the test turns it off again
  // itself at its end.
  WaveDevices::UseNullDeviceOnly(true);
  const auto av = ListSoundDevices(WaveDirection::Capture);
  ASSERT_EQ(1u, av.size());
  EXPECT_EQ("capture:null", av[0].id);
  // A microphone and a speaker never share an id (the audio manager finds devices by id).
  EXPECT_EQ("playback:null", ListSoundDevices(WaveDirection::Playback)[0].id);
  // The null microphone captures the configured tone.
  auto device = OpenSoundDevice(WaveDirection::Capture, "capture:null", 1000);
  ASSERT_NE(nullptr, device);
  std::vector<std::int16_t> samples(480);
  ASSERT_EQ(480, device->Transfer(samples.data(), samples.size()));
  int peak = 0;
  // Widening to int before abs matters for the lowest sample: -32768 becomes 32768, which 16 bits
  // cannot hold.
  for (auto s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 4000);
  EXPECT_EQ(nullptr, OpenMixSource(""));
  EXPECT_NE(nullptr, OpenMixSource("null:440"));
  WaveDevices::UseNullDeviceOnly(false);
}

TEST(DeviceWatch, TellsWhatCameAndWhatWent) {
  using Snapshot = DeviceWatch::Snapshot;
  const FoundDevice usb{"capture:plughw:1,0", "USB"}, hda{"capture:plughw:0,0", "HDA"};
  const FoundDevice cam{"/dev/video0", "Cam"};
  // The first list of a snapshot holds the microphones and the last the cameras. Going from {hda}
  // to {usb} must give one added and one removed microphone, not a changed entry.
  const Snapshot before{{hda}, {}, {}};
  const Snapshot after{{usb}, {}, {cam}};
  const auto change = DeviceWatch::Diff(before, after);
  EXPECT_EQ(std::vector<FoundDevice>{usb}, change.added.mics);
  EXPECT_EQ(std::vector<FoundDevice>{hda}, change.removed.mics);
  EXPECT_EQ(std::vector<FoundDevice>{cam}, change.added.cameras);
  EXPECT_TRUE(DeviceWatch::Diff(after, after).Empty());
}

// A context of the local backend notices a microphone plugged in and pulled out again.
TEST_F(SharedDeviceList, PluggedMicrophonesAreAnnouncedAndListed) {
  WaveDevices::ScriptDevices(WaveDirection::Capture, {{L"Default device", "", "capture:default"}});
  AvSettings settings;
  // A poll every 50 ms leaves room for about 60 polls within the 3 s that wait_for allows.
  settings.device_poll_ms = 50;
  auto* context = new Context(settings, false);
  StartParam param;
  param.identifier = "hotplug-test";
  struct Notices {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<DetectedDeviceInfo> seen;
  } notices;
  context->StartContext(param, nullptr);
  // Lets the work queued on the context's thread finish before the device manager is asked for.
  context->Thread().Flush();
  auto* audio = context->GetAudioDeviceMgr();
  ASSERT_NE(nullptr, audio);
  // The callback is a plain function without captures, so the notices reach it through the last
  // argument. They are a local of this test and must stay alive while notices can arrive.
  audio->SetDeviceDetectNotify(
      [](AVAudioDeviceMgr*, DetectedDeviceInfo* info, bool*, void* self) {
        auto* n = static_cast<Notices*>(self);
        std::lock_guard lock(n->mutex);
        n->seen.push_back(*info);
        n->changed.notify_all();
      },
      &notices);
  // The count is a running total, since seen is never cleared: 1 after plugging in, 2 after
  // pulling out. The predicate is tested before waiting, so a notice that came earlier is not
  // missed.
  const auto wait_for = [&](std::size_t count) {
    std::unique_lock lock(notices.mutex);
    return notices.changed.wait_for(lock, std::chrono::seconds(3), [&] { return notices.seen.size() >= count; });
  };
  // Counted before the second script, so the later 2 shows that the new microphone was added to
  // the list.
  EXPECT_EQ(1, audio->GetDeviceCount(DEVICE_MIC));

  WaveDevices::ScriptDevices(WaveDirection::Capture,
                             {{L"Default device", "", "capture:default"}, {L"USB mic", "", "capture:usb"}});
  ASSERT_TRUE(wait_for(1));
  EXPECT_EQ("capture:usb", notices.seen[0].device_id);
  EXPECT_EQ(1, notices.seen[0].flow);
  EXPECT_TRUE(notices.seen[0].is_new_device);
  EXPECT_NE(nullptr, audio->GetDeviceById("capture:usb"));
  EXPECT_EQ(2, audio->GetDeviceCount(DEVICE_MIC));

  // Leaving the USB entry out of the new script is what pulling the device out means here.
  WaveDevices::ScriptDevices(WaveDirection::Capture, {{L"Default device", "", "capture:default"}});
  ASSERT_TRUE(wait_for(2));
  EXPECT_EQ("capture:usb", notices.seen[1].device_id);
  EXPECT_FALSE(notices.seen[1].is_new_device);
  // The manager must forget the device as well as announce its going, or a stale id could still be
  // looked up.
  EXPECT_EQ(nullptr, audio->GetDeviceById("capture:usb"));
  context->Destroy();
}

}  // namespace
