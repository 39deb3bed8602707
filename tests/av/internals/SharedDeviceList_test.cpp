// The audio/video layer's microphones and speakers are the wave layer's devices: same order, same
// ids, so the device number the device check gives the wave layer is the device the user picked.
#include <gtest/gtest.h>

#include "platform/av/DeviceDiscovery.h"
#include "platform/wave/WaveDevices.h"
#include "platform/win32/Utf8.h"

namespace {

using namespace av::detail;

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
  for (auto s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 4000);
  EXPECT_EQ(nullptr, OpenMixSource(""));
  EXPECT_NE(nullptr, OpenMixSource("null:440"));
  WaveDevices::UseNullDeviceOnly(false);
}

}  // namespace
