// One camera, microphone or speaker as the audio/video SDK lists it.
#pragma once

#include <string>

struct AvDeviceEntry {
  std::string id;
  std::string name;

  bool operator==(const AvDeviceEntry&) const = default;
};
