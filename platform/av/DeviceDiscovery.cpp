#include "platform/av/DeviceDiscovery.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/av/V4l2Source.h"

namespace av::detail {

std::vector<FoundDevice> ListAlsaDevices(bool capture) {
  std::vector<FoundDevice> found;
  void** hints = nullptr;
  if (snd_device_name_hint(-1, "pcm", &hints) < 0) return found;
  for (void** h = hints; *h; ++h) {
    char* name = snd_device_name_get_hint(*h, "NAME");
    char* desc = snd_device_name_get_hint(*h, "DESC");
    char* ioid = snd_device_name_get_hint(*h, "IOID");
    const bool wanted = !ioid || std::string(ioid) == (capture ? "Input" : "Output");
    if (name && wanted && std::string(name) != "null") {
      // Only what really opens: an empty machine lists configured names without cards.
      snd_pcm_t* pcm = nullptr;
      if (snd_pcm_open(&pcm, name, capture ? SND_PCM_STREAM_CAPTURE : SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) == 0) {
        snd_pcm_close(pcm);
        std::string label = desc ? desc : name;
        if (const auto nl = label.find('\n'); nl != std::string::npos) label.resize(nl);
        found.push_back({name, label});
      }
    }
    free(name);
    free(desc);
    free(ioid);
  }
  snd_device_name_free_hint(hints);
  return found;
}

std::vector<FoundDevice> ListV4l2Cameras() {
  std::vector<FoundDevice> found;
  for (int i = 0; i < 16; ++i) {
    const std::string path = "/dev/video" + std::to_string(i);
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (fd < 0) continue;
    v4l2_capability cap{};
    if (::ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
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
