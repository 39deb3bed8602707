/*
 * Builds the numbered device list of a direction and opens an entry of it as an ALSA or a null
 * device. Listing tries a scripted list, then ALSA's cards, then falls back to one null device, so
 * it never comes back empty. Opening lists again and indexes the result, so a number holds only
 * while the devices stay the same. The settings are shared under one lock and copied out before
 * use.
 */
#include "platform/wave/WaveDevices.h"

#include <alsa/asoundlib.h>

#include <mutex>

#include "platform/wave/AlsaWaveDevice.h"
#include "platform/win32/Utf8.h"

namespace {

std::mutex g_settingsLock;
bool g_nullOnly = false;
NullWaveDevice::Options g_nullOptions;
std::vector<WaveDevices::Entry> g_scripted[2];  // by direction

// Gives, for example, "capture:plughw:0,1" or "playback:null".
std::string IdOf(WaveDirection direction, const std::string& alsaName) {
  return (direction == WaveDirection::Capture ? "capture:" : "playback:") + (alsaName.empty() ? "null" : alsaName);
}

std::vector<WaveDevices::Entry> AlsaDevices(WaveDirection direction) {
  std::vector<WaveDevices::Entry> devices;
  const auto stream = direction == WaveDirection::Capture ? SND_PCM_STREAM_CAPTURE : SND_PCM_STREAM_PLAYBACK;
  snd_pcm_info_t* info = nullptr;
  snd_pcm_info_malloc(&info);
  for (int card = -1; snd_card_next(&card) == 0 && card >= 0;) {
    snd_ctl_t* ctl = nullptr;
    const std::string ctlName = "hw:" + std::to_string(card);
    if (snd_ctl_open(&ctl, ctlName.c_str(), 0) < 0) continue;
    char* cardName = nullptr;
    snd_card_get_name(card, &cardName);
    for (int dev = -1; snd_ctl_pcm_next_device(ctl, &dev) == 0 && dev >= 0;) {
      snd_pcm_info_set_device(info, static_cast<unsigned>(dev));
      snd_pcm_info_set_subdevice(info, 0);
      snd_pcm_info_set_stream(info, stream);
      // Fails for a device without a stream in this direction, which keeps playback-only devices
      // out of the capture list.
      if (snd_ctl_pcm_info(ctl, info) < 0) continue;
      std::string name = cardName ? cardName : ctlName;
      name += ": ";
      name += snd_pcm_info_get_name(info);
      // plughw converts formats that the hardware lacks, where hw would refuse them.
      const std::string alsaName = "plughw:" + std::to_string(card) + "," + std::to_string(dev);
      devices.push_back({Utf8::ToWide(name), alsaName, IdOf(direction, alsaName)});
    }
    free(cardName);
    snd_ctl_close(ctl);
  }
  snd_pcm_info_free(info);
  // Put in front, so that number 0 and WAVE_MAPPER give ALSA's default and the cards' devices
  // start at 1.
  if (!devices.empty()) devices.insert(devices.begin(), {L"Default device", "default", IdOf(direction, "default")});
  return devices;
}

}  // namespace

std::vector<WaveDevices::Entry> WaveDevices::List(WaveDirection direction) {
  bool nullOnly;
  std::vector<Entry> devices;
  {
    std::lock_guard<std::mutex> lock(g_settingsLock);
    nullOnly = g_nullOnly;
    devices = g_scripted[direction == WaveDirection::Capture ? 0 : 1];
  }
  // Runs outside the lock, as asking the cards can take time. A scripted list wins over
  // g_nullOnly.
  if (devices.empty() && !nullOnly) devices = AlsaDevices(direction);
  if (devices.empty()) devices.push_back({L"Null audio device", "", IdOf(direction, "")});
  return devices;
}

// WaveStream and NullWaveDevice divide by the block size and the rate, so these checks also keep
// zeros out of those divisions.
bool WaveDevices::IsSupportedFormat(const WAVEFORMATEX& format) {
  if (format.wFormatTag != WAVE_FORMAT_PCM) return false;
  if (format.nChannels < 1 || format.nChannels > 2) return false;
  if (format.wBitsPerSample != 8 && format.wBitsPerSample != 16) return false;
  if (format.nSamplesPerSec < 8000 || format.nSamplesPerSec > 192000) return false;
  // 16-bit stereo gives 2 * 16 / 8 = 4 bytes a frame.
  return format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8;
}

MMRESULT WaveDevices::Open(WaveDirection direction, UINT deviceId, const WAVEFORMATEX& format,
                           std::unique_ptr<WaveDevice>* device) {
  const std::vector<Entry> devices = List(direction);
  const std::size_t index = deviceId == WAVE_MAPPER ? 0 : deviceId;
  // The number is checked before the format, and *device is set only on success.
  if (index >= devices.size()) return MMSYSERR_BADDEVICEID;
  if (!IsSupportedFormat(format)) return WAVERR_BADFORMAT;
  const Entry& entry = devices[index];
  if (entry.alsaName.empty()) {
    NullWaveDevice::Options options;
    {
      std::lock_guard<std::mutex> lock(g_settingsLock);
      options = g_nullOptions;
    }
    *device = std::make_unique<NullWaveDevice>(direction, format, std::move(options));
    return MMSYSERR_NOERROR;
  }
  auto alsa = AlsaWaveDevice::Open(entry.alsaName, direction, format);
  if (!alsa) return MMSYSERR_ALLOCATED;
  *device = std::move(alsa);
  return MMSYSERR_NOERROR;
}

void WaveDevices::UseNullDeviceOnly(bool only) {
  std::lock_guard<std::mutex> lock(g_settingsLock);
  g_nullOnly = only;
}

void WaveDevices::ScriptDevices(WaveDirection direction, std::vector<Entry> entries) {
  std::lock_guard<std::mutex> lock(g_settingsLock);
  g_scripted[direction == WaveDirection::Capture ? 0 : 1] = std::move(entries);
}

void WaveDevices::SetNullOptions(NullWaveDevice::Options options) {
  // Each open takes its own copy, so streams already open keep their options.
  std::lock_guard<std::mutex> lock(g_settingsLock);
  g_nullOptions = std::move(options);
}
