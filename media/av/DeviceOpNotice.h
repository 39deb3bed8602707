// An audio device that came or went, posted with WM_CLASS_AV_AUDIO_DEVICE_DETECTED; the receiver
// deletes it.
#pragma once

#include <string>

struct DeviceOpNotice {
  int kind = 0;  // 1 microphone, 0 player
  std::string text;
  std::string deviceId;
  bool isNew = false;
  bool selected = false;
};
