/*
 * Holds the room number, the authority bits and the requested views of one context, the views as
 * two vectors in which equal indexes belong together. A request first settles its result, applies
 * the change if that is AV_OK, tells the context, and last posts the completion to the context's
 * thread. The mutex is released before the context is told, so a handler can read the room through
 * RequestedViews() or Authority() without deadlock.
 */
#include "platform/av/Room.h"

#include "platform/av/Context.h"

namespace av::detail {

// Clears the views without calling OnViewsChanged.
void Room::Reset(std::uint32_t room_id, std::uint64_t auth_bits) {
  std::lock_guard lock(mutex_);
  room_id_ = room_id;
  auth_bits_ = auth_bits;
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
  {
    std::lock_guard lock(mutex_);
    // A view already requested is not added twice and causes no OnViewsChanged.
    for (std::size_t i = 0; i < identifiers_.size(); ++i)
      if (identifiers_[i] == identifier && views_[i].video_src_type == src_type) return;
    identifiers_.push_back(identifier);
    views_.push_back({src_type, 1});
  }
  context_->OnViewsChanged();
}

// Being a set, the result holds a view once even if a request list named it twice.
std::set<ViewKey> Room::RequestedViews() const {
  std::lock_guard lock(mutex_);
  std::set<ViewKey> views;
  for (std::size_t i = 0; i < identifiers_.size(); ++i) views.insert({identifiers_[i], views_[i].video_src_type});
  return views;
}

std::uint64_t Room::Authority() const {
  std::lock_guard lock(mutex_);
  return auth_bits_;
}

std::uint32_t Room::GetRoomId() const {
  std::lock_guard lock(mutex_);
  return room_id_;
}

// The return value says only that the request was accepted; a failure arrives in the callback and
// leaves the old bits in force. The bits are recorded in either case.
int Room::ChangeAuthority(std::uint64_t auth_bits, const std::string&, CompletionCallback callback, void* custom) {
  const auto forced = context_->TakeForced(AVLoopbackControl::Op::ChangeAuthority);
  context_->RecordAuthBits(auth_bits);
  const int result = forced.value_or(AV_OK);
  if (result == AV_OK) {
    {
      std::lock_guard lock(mutex_);
      auth_bits_ = auth_bits;
    }
    context_->OnAuthorityChanged(auth_bits);
  }
  context_->Thread().Post([callback, custom, result] {
    if (callback) callback(result, custom);
  });
  return AV_OK;
}

int Room::RequestViewList(const std::vector<std::string>& identifiers, const std::vector<View>& views,
                          RequestViewListCallback callback, void* custom) {
  // Refused at once, without a callback and without using up a forced result. An empty list is not
  // a way to drop all views; CancelAllView is.
  if (identifiers.empty() || identifiers.size() != views.size()) return AV_ERR_INVALID_ARGUMENT;
  const auto forced = context_->TakeForced(AVLoopbackControl::Op::RequestViewList);
  const int result = forced.value_or(AV_OK);
  if (result == AV_OK) {
    {
      std::lock_guard lock(mutex_);
      identifiers_ = identifiers;
      views_ = views;
    }
    context_->OnViewsChanged();
  }
  // The lists are captured by value because the caller's may be gone when the callback runs;
  // custom is a plain pointer and must stay valid until then.
  context_->Thread().Post([identifiers, views, callback, custom, result] {
    if (callback) callback(identifiers, views, result, custom);
  });
  return AV_OK;
}

int Room::CancelAllView(CompletionCallback callback, void* custom) {
  const auto forced = context_->TakeForced(AVLoopbackControl::Op::CancelAllView);
  const int result = forced.value_or(AV_OK);
  if (result == AV_OK) {
    {
      std::lock_guard lock(mutex_);
      identifiers_.clear();
      views_.clear();
    }
    context_->OnViewsChanged();
  }
  context_->Thread().Post([callback, custom, result] {
    if (callback) callback(result, custom);
  });
  return AV_OK;
}

std::string Room::GetQualityTips() { return context_->QualityTips(); }

}  // namespace av::detail
