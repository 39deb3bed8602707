// The sound devices of the computer as the recording plug-in names them.
#include "classroom/CMainWindow.h"
#include "platform/wave/WaveDevices.h"
#include "platform/win32/Utf8.h"

void CMainWindow::EnumAudioEndpoints(std::vector<AudioEndpointEntry>& list, int flow, bool, bool withDisable) {
  // The sound layer lists only devices that are present, so every entry is active.
  if (withDisable) list.push_back({L"Disable", L"Disable"});
  list.push_back({L"Default", L"Default"});
  std::vector<WaveDirection> directions;
  if (flow != 1) directions.push_back(WaveDirection::Playback);
  if (flow != 0) directions.push_back(WaveDirection::Capture);
  for (WaveDirection direction : directions) {
    for (const WaveDevices::Entry& entry : WaveDevices::List(direction)) {
      // The null device and ALSA's "default" are no devices of their own: "Default" stands for them.
      if (entry.alsaName.empty() || entry.alsaName == "default") continue;
      list.push_back({Utf8::ToWide(entry.alsaName), entry.name});
    }
  }
}
