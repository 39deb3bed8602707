/*
 * Builds a list of ALSA capture PCMs and picks the one a device name stands for. CaptureEntries
 * puts the cards' own devices before ALSA's name hints, and Resolve returns the first match, so
 * the order of the list decides between entries with equal descriptions.
 */
#include "plugins/recorder/PcmNames.h"

#include <alsa/asoundlib.h>

#include <cstdlib>

namespace recorder {

namespace {

std::string TakeHint(void* hint, const char* id) {
  // The string is allocated by ALSA and owned by the caller; null means the hint lacks this field.
  char* value = snd_device_name_get_hint(hint, id);
  std::string text = value ? value : "";
  std::free(value);
  return text;
}

void AddHints(std::vector<PcmEntry>& entries) {
  void** hints = nullptr;
  if (snd_device_name_hint(-1, "pcm", &hints) != 0 || !hints) return;
  for (void** hint = hints; *hint; ++hint) {
    const std::string io = TakeHint(*hint, "IOID");
    // A PCM without an IOID works in both directions, so an empty value is kept and "Output" is
    // skipped.
    if (!io.empty() && io != "Input") continue;
    const std::string name = TakeHint(*hint, "NAME");
    if (!name.empty()) entries.push_back({name, TakeHint(*hint, "DESC")});
  }
  snd_device_name_free_hint(hints);
}

void AddCardDevices(std::vector<PcmEntry>& entries) {
  for (int card = -1; snd_card_next(&card) == 0 && card >= 0;) {
    snd_ctl_t* ctl = nullptr;
    if (snd_ctl_open(&ctl, ("hw:" + std::to_string(card)).c_str(), 0) != 0) continue;
    char* cardName = nullptr;
    snd_card_get_name(card, &cardName);
    snd_pcm_info_t* info = nullptr;
    snd_pcm_info_malloc(&info);
    for (int device = -1; snd_ctl_pcm_next_device(ctl, &device) == 0 && device >= 0;) {
      snd_pcm_info_set_device(info, static_cast<unsigned>(device));
      snd_pcm_info_set_subdevice(info, 0);
      snd_pcm_info_set_stream(info, SND_PCM_STREAM_CAPTURE);
      // Fails for a device without a capture side, such as a playback-only output.
      if (snd_ctl_pcm_info(ctl, info) != 0) continue;
      const std::string id = std::to_string(card) + "," + std::to_string(device);
      std::string description = cardName ? cardName : "hw:" + std::to_string(card);
      description += ": ";
      description += snd_pcm_info_get_name(info);
      // Both names share one description, and Resolve takes the first, so "plughw" must come
      // before "hw": it converts formats and rates the hardware lacks. For card 1, device 0, a
      // match by description gives "plughw:1,0".
      entries.push_back({"plughw:" + id, description});
      entries.push_back({"hw:" + id, description});
    }
    snd_pcm_info_free(info);
    std::free(cardName);
    snd_ctl_close(ctl);
  }
}

}  // namespace

std::vector<PcmEntry> PcmNames::CaptureEntries() {
  std::vector<PcmEntry> entries;
  AddCardDevices(entries);
  AddHints(entries);
  return entries;
}

std::string PcmNames::Resolve(const std::string& deviceName, const std::vector<PcmEntry>& entries) {
  if (deviceName.empty() || deviceName == "Default" || deviceName == "default") return "default";
  // Exact names are tried over the whole list first, so an earlier entry's description cannot win
  // over a real PCM name.
  for (const PcmEntry& entry : entries)
    if (entry.name == deviceName) return entry.name;
  for (const PcmEntry& entry : entries) {
    // Without a line break find returns npos, and substr then keeps the whole description.
    const std::string firstLine = entry.description.substr(0, entry.description.find('\n'));
    if (entry.description == deviceName || firstLine == deviceName) return entry.name;
  }
  return "default";
}

}  // namespace recorder
