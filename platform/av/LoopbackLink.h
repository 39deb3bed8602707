// Rooms of one process: every loopback context that enters room N meets the others there. Frames
// go only to the members that asked for that view; sound goes to every member.
// Deliveries hold the hub's lock, so a member that has left gets nothing more.
#pragma once

#include <cstdint>
#include <string>

#include "platform/av/RoomLink.h"

namespace av::detail {

class LoopbackLink final : public RoomLink {
 public:
  LoopbackLink() = default;
  ~LoopbackLink() override { Leave(); }

  void Join(std::uint32_t room_id, const StartParam& who, RoomLinkEvents* events) override;
  void Leave() override;
  void SetSending(int src_type, bool on) override;
  void SetAudioRight(bool on) override;
  void SetViews(const std::set<ViewKey>& views) override;
  void SendFrame(const VideoFrame& frame) override;
  void SendAudio(const AudioPacket& packet) override;

 private:
  friend class LoopbackHub;
  RoomLinkEvents* events_ = nullptr;
  std::uint32_t room_id_ = 0;
  std::string identifier_;
  bool joined_ = false;
  bool sending_[4] = {false, false, false, false};  // by source type
  bool audio_right_ = false;
  std::set<ViewKey> views_;
};

}  // namespace av::detail
