/*
 * Connects the links of one process through a shared member list, calling straight into the
 * RoomLinkEvents of the other links with the same room number. Every operation holds one
 * process-wide lock during those calls, so events run on the caller's thread and a slow handler
 * holds up all links. What a link sends and its audio right may be set before Join, which then
 * announces them to the members already there.
 */
#include "platform/av/LoopbackLink.h"

#include <mutex>
#include <vector>

namespace av::detail {

class LoopbackHub {
 public:
  // Recursive, so an event handler may call back into a link on the same thread without blocking
  // on itself.
  static std::recursive_mutex& Lock() {
    static std::recursive_mutex mutex;
    return mutex;
  }
  static std::vector<LoopbackLink*>& Members() {
    static std::vector<LoopbackLink*> members;
    return members;
  }
  // The caller holds Lock(), and f must not join or leave a link, since that would change the
  // vector while it is being walked.
  template <class F>
  static void ForOthers(const LoopbackLink* self, F f) {
    for (auto* m : Members())
      if (m != self && m->room_id_ == self->room_id_) f(m);
  }
};

namespace {

int HasEvent(int src_type, bool on) {
  switch (src_type) {
    case VIDEO_SRC_TYPE_CAMERA: return on ? EVENT_ID_ENDPOINT_HAS_CAMERA_VIDEO : EVENT_ID_ENDPOINT_NO_CAMERA_VIDEO;
    case VIDEO_SRC_TYPE_SCREEN: return on ? EVENT_ID_ENDPOINT_HAS_SCREEN_VIDEO : EVENT_ID_ENDPOINT_NO_SCREEN_VIDEO;
    default: return on ? EVENT_ID_ENDPOINT_HAS_MEDIA_FILE_VIDEO : EVENT_ID_ENDPOINT_NO_MEDIA_FILE_VIDEO;
  }
}

}  // namespace

void LoopbackLink::Join(std::uint32_t room_id, const StartParam& who, RoomLinkEvents* events) {
  std::lock_guard lock(LoopbackHub::Lock());
  // A second Join changes nothing, even with another room number; Leave has to come first.
  if (joined_) return;
  room_id_ = room_id;
  identifier_ = who.identifier;
  events_ = events;
  joined_ = true;
  LoopbackHub::Members().push_back(this);
  events_->OnLinkJoined(AV_OK);
  LoopbackHub::ForOthers(this, [this](LoopbackLink* other) {
    other->events_->OnLinkMember(EVENT_ID_ENDPOINT_ENTER, identifier_);
    events_->OnLinkMember(EVENT_ID_ENDPOINT_ENTER, other->identifier_);
    if (other->audio_right_) events_->OnLinkAudioRight(other->identifier_, true);
    if (audio_right_) other->events_->OnLinkAudioRight(identifier_, true);
    // State is exchanged both ways: if the other sends its camera and this link its screen, this
    // link hears HAS_CAMERA_VIDEO and the other HAS_SCREEN_VIDEO.
    for (int src = 1; src <= 3; ++src) {
      if (other->sending_[src]) events_->OnLinkMember(HasEvent(src, true), other->identifier_);
      if (sending_[src]) other->events_->OnLinkMember(HasEvent(src, true), identifier_);
    }
  });
}

// Peers get only the EXIT event, no NO_* events; the sending flags and views stay set and count
// again after the next Join.
void LoopbackLink::Leave() {
  std::lock_guard lock(LoopbackHub::Lock());
  if (!joined_) return;
  auto& members = LoopbackHub::Members();
  std::erase(members, this);
  joined_ = false;
  LoopbackHub::ForOthers(this, [this](LoopbackLink* other) {
    other->events_->OnLinkMember(EVENT_ID_ENDPOINT_EXIT, identifier_);
  });
  events_ = nullptr;
}

void LoopbackLink::SetSending(int src_type, bool on) {
  // Slot 0 of sending_ is unused, and the check keeps the index within 1 to 3.
  if (src_type < 1 || src_type > 3) return;
  std::lock_guard lock(LoopbackHub::Lock());
  if (sending_[src_type] == on) return;
  sending_[src_type] = on;
  if (!joined_) return;
  LoopbackHub::ForOthers(this, [&](LoopbackLink* other) {
    other->events_->OnLinkMember(HasEvent(src_type, on), identifier_);
  });
}

void LoopbackLink::SetAudioRight(bool on) {
  std::lock_guard lock(LoopbackHub::Lock());
  if (audio_right_ == on) return;
  audio_right_ = on;
  if (!joined_) return;
  LoopbackHub::ForOthers(this, [&](LoopbackLink* other) { other->events_->OnLinkAudioRight(identifier_, on); });
}

void LoopbackLink::SetViews(const std::set<ViewKey>& views) {
  std::lock_guard lock(LoopbackHub::Lock());
  views_ = views;
}

void LoopbackLink::SendFrame(const VideoFrame& frame) {
  std::lock_guard lock(LoopbackHub::Lock());
  if (!joined_) return;
  VideoFrame remote = frame;
  remote.identifier = identifier_;
  // The key carries the sender's own identifier, so a peer gets the frame only if its views_ holds
  // exactly this member and source type.
  const ViewKey view{identifier_, frame.desc.src_type};
  LoopbackHub::ForOthers(this, [&](LoopbackLink* other) {
    if (other->views_.count(view)) other->events_->OnLinkFrame(remote);
  });
}

void LoopbackLink::SendAudio(const AudioPacket& packet) {
  std::lock_guard lock(LoopbackHub::Lock());
  if (!joined_) return;
  LoopbackHub::ForOthers(this, [&](LoopbackLink* other) {
    other->events_->OnLinkAudio(identifier_, packet.seq, packet.captured_us, packet.opus.data(), packet.opus.size());
  });
}

}  // namespace av::detail
