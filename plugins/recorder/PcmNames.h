// Which ALSA capture PCM a device name of the client means. The client passes the names its
// device lists show ("Default", "<card>: <device>", or ALSA's own names); they are matched
// against ALSA's PCM names and descriptions and the cards' capture devices, else "default".
#pragma once

#include <string>
#include <vector>

namespace recorder {

struct PcmEntry {
  std::string name;         // what snd_pcm_open takes
  std::string description;  // may hold several lines
};

class PcmNames {
 public:
  // ALSA's capture PCMs: the name hints and one "plughw:<card>,<device>" per card device, the
  // latter described as "<card name>: <device name>".
  static std::vector<PcmEntry> CaptureEntries();
  // The PCM for a device name among the entries: an equal name, an equal description (whole or
  // its first line), else "default".
  static std::string Resolve(const std::string& deviceName, const std::vector<PcmEntry>& entries);
};

}  // namespace recorder
