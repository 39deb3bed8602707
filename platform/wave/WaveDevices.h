// The device list of each direction and the opening of a device number. With ALSA devices the list
// is ALSA's "default" device followed by every card's PCM device; without any it is the one null
// device. WAVE_MAPPER opens the first entry. The audio/video layer lists its microphones and
// speakers from here too, so a device number of one layer is the same device in the other.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/wave/NullWaveDevice.h"
#include "platform/wave/WaveDevice.h"
#include "platform/wave/mmsystem.h"

class WaveDevices {
 public:
  struct Entry {
    std::wstring name;
    std::string alsaName;  // empty: the null device
    // "capture:" or "playback:" and the ALSA name or "null": unique over both directions, the
    // audio/video layer's device id.
    std::string id;
  };

  static std::vector<Entry> List(WaveDirection direction);

  // MMSYSERR_NOERROR with *device set; MMSYSERR_BADDEVICEID, WAVERR_BADFORMAT, or
  // MMSYSERR_ALLOCATED when the device refuses to open.
  static MMRESULT Open(WaveDirection direction, UINT deviceId, const WAVEFORMATEX& format,
                       std::unique_ptr<WaveDevice>* device);

  static bool IsSupportedFormat(const WAVEFORMATEX& format);

  // Tests: hide the ALSA devices and shape the null device of later opens.
  static void UseNullDeviceOnly(bool only);
  // Tests: this list in place of ALSA's for the direction (entries without an ALSA name open as
  // the null device); an empty list gives ALSA's back.
  static void ScriptDevices(WaveDirection direction, std::vector<Entry> entries);
  static void SetNullOptions(NullWaveDevice::Options options);
};
