/*
 * Lists sound devices and cameras as id and name pairs, and turns a sound device's id back into an
 * open device. The id is looked up afresh at each opening, so a device that has gone gives null.
 * Entries without an ALSA name and "null:" mix names end in the null device, the others in ALSA,
 * all with the same wave format.
 */
#include "platform/av/DeviceDiscovery.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/av/AudioBlock.h"
#include "platform/av/V4l2Source.h"
#include "platform/wave/AlsaWaveDevice.h"
#include "platform/wave/NullWaveDevice.h"
#include "platform/wave/WaveDevices.h"
#include "platform/win32/Utf8.h"

namespace av::detail {
namespace {
constexpr int kToneAmplitude = 8000;  // about -12 dB of full scale
}  // namespace

std::vector<FoundDevice> ListSoundDevices(WaveDirection direction) {
  std::vector<FoundDevice> found;
  for (const auto& entry : WaveDevices::List(direction)) found.push_back({entry.id, Utf8::FromWide(entry.name)});
  return found;
}

std::unique_ptr<WaveDevice> OpenNullSoundDevice(WaveDirection direction, int tone_hz) {
  NullWaveDevice::Options options;
  options.toneHz = tone_hz;
  options.toneAmplitude = tone_hz > 0 ? kToneAmplitude : 0;
  return std::make_unique<NullWaveDevice>(direction, AudioWaveFormat(), std::move(options));
}

std::unique_ptr<WaveDevice> OpenSoundDevice(WaveDirection direction, const std::string& id, int null_tone_hz) {
  for (const auto& entry : WaveDevices::List(direction)) {
    if (entry.id != id) continue;
    // The tone is meant for capture only; a null player gets 0.
    if (entry.alsaName.empty()) return OpenNullSoundDevice(direction, direction == WaveDirection::Capture ? null_tone_hz : 0);
    return AlsaWaveDevice::Open(entry.alsaName, direction, AudioWaveFormat());
  }
  return nullptr;
}

std::unique_ptr<WaveDevice> OpenMixSource(const std::string& pcm) {
  if (pcm.empty()) return nullptr;
  // rfind with position 0 is a prefix test. "null:440" skips five characters and gives 440;
  // "null:" alone gives 0, which is silence.
  if (pcm.rfind("null:", 0) == 0) return OpenNullSoundDevice(WaveDirection::Capture, std::atoi(pcm.c_str() + 5));
  return AlsaWaveDevice::Open(pcm, WaveDirection::Capture, AudioWaveFormat());
}

std::vector<FoundDevice> ListV4l2Cameras() {
  std::vector<FoundDevice> found;
  for (int i = 0; i < 16; ++i) {
    const std::string path = "/dev/video" + std::to_string(i);
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    // Absent nodes and those that refuse to open are skipped.
    if (fd < 0) continue;
    v4l2_capability cap{};
    if (::ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
      // `capabilities` covers the whole physical device, `device_caps` just the opened node.
      // Without this choice a camera's metadata node could be listed as a second camera.
      const unsigned caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
      if ((caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING))
        found.push_back({path, reinterpret_cast<const char*>(cap.card)});
    }
    ::close(fd);
  }
  return found;
}

std::unique_ptr<FrameSource> MakeV4l2Source(const std::string& path) { return std::make_unique<V4l2Source>(path); }

}  // namespace av::detail
