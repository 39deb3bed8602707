// What a context needs of the place where room members meet: the in-process hub (loopback) or
// the messaging broker (local devices). Events may come on any thread; the context moves them on.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "platform/av/AudioSender.h"
#include "platform/av/AvTypes.h"

namespace av::detail {

class RoomLinkEvents {
 public:
  virtual ~RoomLinkEvents() = default;
  virtual void OnLinkJoined(int result) = 0;
  virtual void OnLinkLost(int reason, const std::string& text) = 0;
  // event: EVENT_ID_ENDPOINT_ENTER / EXIT / HAS_* / NO_* video.
  virtual void OnLinkMember(int event_id, const std::string& identifier) = 0;
  // A member's presence says whether it holds the audio-send authority.
  virtual void OnLinkAudioRight(const std::string& identifier, bool on) = 0;
  // A peer's frame, packed B,G,R rows; valid only during the call.
  virtual void OnLinkFrame(const VideoFrame& frame) = 0;
  // A peer's sound packet; valid only during the call.
  virtual void OnLinkAudio(const std::string& identifier, std::uint32_t seq, std::uint64_t captured_us,
                           const std::uint8_t* data, std::size_t size) = 0;
};

// A view of a member: its identifier and the video source type.
using ViewKey = std::pair<std::string, int>;

class RoomLink {
 public:
  virtual ~RoomLink() = default;
  virtual void Join(std::uint32_t room_id, const StartParam& who, RoomLinkEvents* events) = 0;
  // No events after it returns.
  virtual void Leave() = 0;
  // Tells the members that this endpoint's camera (1), screen (2) or media video (3) runs.
  virtual void SetSending(int src_type, bool on) = 0;
  // Tells the members whether this endpoint holds the audio-send authority.
  virtual void SetAudioRight(bool on) = 0;
  // Frames of exactly these views reach this endpoint.
  virtual void SetViews(const std::set<ViewKey>& views) = 0;
  virtual void SendFrame(const VideoFrame& frame) = 0;
  virtual void SendAudio(const AudioPacket& packet) = 0;
};

}  // namespace av::detail
