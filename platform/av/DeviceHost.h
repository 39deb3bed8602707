// What a device needs of its context: telling the room that local video starts or stops, and
// sending captured frames to the room.
#pragma once

#include <string>

#include "platform/av/AvTypes.h"

namespace av::detail {

class DeviceHost {
 public:
  virtual ~DeviceHost() = default;
  virtual void OnLocalVideoState(int src_type, bool on) = 0;
  virtual void OnLocalVideoFrame(const VideoFrame& frame) = 0;
  // The identifier this context entered with (the test pattern draws it).
  virtual std::string LocalIdentifier() const = 0;
};

}  // namespace av::detail
