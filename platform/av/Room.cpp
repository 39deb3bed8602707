#include "platform/av/Room.h"

#include "platform/av/Context.h"

namespace av::detail {

void Room::Reset(std::uint32_t room_id) {
  std::lock_guard lock(mutex_);
  room_id_ = room_id;
  identifiers_.clear();
  views_.clear();
}

bool Room::IsRequested(const std::string& identifier, int src_type) {
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < identifiers_.size(); ++i)
    if (identifiers_[i] == identifier && views_[i].video_src_type == src_type) return true;
  return false;
}

void Room::AddRequest(const std::string& identifier, int src_type) {
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < identifiers_.size(); ++i)
    if (identifiers_[i] == identifier && views_[i].video_src_type == src_type) return;
  identifiers_.push_back(identifier);
  views_.push_back({src_type, 1});
}

std::uint32_t Room::GetRoomId() const {
  std::lock_guard lock(mutex_);
  return room_id_;
}

int Room::ChangeAuthority(std::uint64_t auth_bits, const std::string&, CompletionCallback callback, void* custom) {
  const auto forced = context_->TakeForced(AVLoopbackControl::Op::ChangeAuthority);
  context_->RecordAuthBits(auth_bits);
  const int result = forced.value_or(AV_OK);
  context_->Thread().Post([callback, custom, result] {
    if (callback) callback(result, custom);
  });
  return AV_OK;
}

int Room::RequestViewList(const std::vector<std::string>& identifiers, const std::vector<View>& views,
                          RequestViewListCallback callback, void* custom) {
  if (identifiers.empty() || identifiers.size() != views.size()) return AV_ERR_INVALID_ARGUMENT;
  const auto forced = context_->TakeForced(AVLoopbackControl::Op::RequestViewList);
  const int result = forced.value_or(AV_OK);
  if (result == AV_OK) {
    std::lock_guard lock(mutex_);
    identifiers_ = identifiers;
    views_ = views;
  }
  context_->Thread().Post([identifiers, views, callback, custom, result] {
    if (callback) callback(identifiers, views, result, custom);
  });
  return AV_OK;
}

int Room::CancelAllView(CompletionCallback callback, void* custom) {
  const auto forced = context_->TakeForced(AVLoopbackControl::Op::CancelAllView);
  const int result = forced.value_or(AV_OK);
  if (result == AV_OK) {
    std::lock_guard lock(mutex_);
    identifiers_.clear();
    views_.clear();
  }
  context_->Thread().Post([callback, custom, result] {
    if (callback) callback(result, custom);
  });
  return AV_OK;
}

}  // namespace av::detail
