// The local machine's devices: the sound devices of the wave layer (the same list, order and ids
// the wave layer's device numbers use) and V4L2 cameras, and the opening of sound devices.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/av/FrameSource.h"
#include "platform/wave/WaveDevice.h"

namespace av::detail {

struct FoundDevice {
  std::string id;
  std::string name;
  bool operator==(const FoundDevice&) const = default;
};

std::vector<FoundDevice> ListSoundDevices(WaveDirection direction);
std::vector<FoundDevice> ListV4l2Cameras();
std::unique_ptr<FrameSource> MakeV4l2Source(const std::string& path);

// A device of ListSoundDevices, 48 kHz mono 16-bit; the null device captures a tone of
// `null_tone_hz` (0: silence). Null when the device is gone or refuses.
std::unique_ptr<WaveDevice> OpenSoundDevice(WaveDirection direction, const std::string& id, int null_tone_hz);
std::unique_ptr<WaveDevice> OpenNullSoundDevice(WaveDirection direction, int tone_hz);
// The accompaniment's capture: an ALSA PCM name, or "null:<Hz>" for the null device's tone.
// Null for an empty name or a PCM that does not open.
std::unique_ptr<WaveDevice> OpenMixSource(const std::string& pcm);

}  // namespace av::detail
