// The local machine's devices: ALSA capture and playback PCMs that open, and V4L2 cameras.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/av/FrameSource.h"

namespace av::detail {

struct FoundDevice {
  std::string id;
  std::string name;
};

std::vector<FoundDevice> ListAlsaDevices(bool capture);
std::vector<FoundDevice> ListV4l2Cameras();
std::unique_ptr<FrameSource> MakeV4l2Source(const std::string& path);

}  // namespace av::detail
