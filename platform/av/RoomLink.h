// What a context needs of the place where room members meet: the in-process hub (loopback) or
// the messaging broker (local devices). Events may come on any thread; the context moves them on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/av/AvTypes.h"

namespace av::detail {

class RoomLinkEvents {
 public:
  virtual ~RoomLinkEvents() = default;
  virtual void OnLinkJoined(int result) = 0;
  virtual void OnLinkLost(int reason, const std::string& text) = 0;
  // event: EVENT_ID_ENDPOINT_ENTER / EXIT / HAS_* / NO_* video.
  virtual void OnLinkMember(int event_id, const std::string& identifier) = 0;
  // A peer's frame, packed B,G,R rows; valid only during the call.
  virtual void OnLinkFrame(const VideoFrame& frame) = 0;
};

class RoomLink {
 public:
  virtual ~RoomLink() = default;
  virtual void Join(std::uint32_t room_id, const StartParam& who, RoomLinkEvents* events) = 0;
  // No events after it returns.
  virtual void Leave() = 0;
  // Tells the members that this endpoint's camera (1), screen (2) or media video (3) runs.
  virtual void SetSending(int src_type, bool on) = 0;
  virtual void SendFrame(const VideoFrame& frame) = 0;
};

}  // namespace av::detail
