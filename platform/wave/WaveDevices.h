// The device list of each direction and the opening of a device number. With ALSA devices the list
// is ALSA's "default" device followed by every card's PCM device; without any it is the one null
// device. WAVE_MAPPER opens the first entry.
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
  };

  static std::vector<Entry> List(WaveDirection direction);

  // MMSYSERR_NOERROR with *device set; MMSYSERR_BADDEVICEID, WAVERR_BADFORMAT, or
  // MMSYSERR_ALLOCATED when the device refuses to open.
  static MMRESULT Open(WaveDirection direction, UINT deviceId, const WAVEFORMATEX& format,
                       std::unique_ptr<WaveDevice>* device);

  static bool IsSupportedFormat(const WAVEFORMATEX& format);

  // Tests: hide the ALSA devices and shape the null device of later opens.
  static void UseNullDeviceOnly(bool only);
  static void SetNullOptions(NullWaveDevice::Options options);
};
