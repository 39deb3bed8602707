// The room of one context: the authority its member holds and the views it receives.
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/av/AVRoomMulti.h"
#include "platform/av/RoomLink.h"

namespace av::detail {

class Context;

class Room final : public AVRoomMulti {
 public:
  explicit Room(Context* context) : context_(context) {}

  // A new room (0: none), entered with these authority bits.
  void Reset(std::uint32_t room_id, std::uint64_t auth_bits);
  bool IsRequested(const std::string& identifier, int src_type);
  // Semi-automatic receive: an offered view is received until a request list replaces it.
  void AddRequest(const std::string& identifier, int src_type);
  std::set<ViewKey> RequestedViews() const;
  std::uint64_t Authority() const;

  std::uint32_t GetRoomId() const override;
  // Takes effect at once, before its completion: what the member may send follows the bits.
  int ChangeAuthority(std::uint64_t auth_bits, const std::string& auth_buffer, CompletionCallback callback,
                      void* custom) override;
  int RequestViewList(const std::vector<std::string>& identifiers, const std::vector<View>& views,
                      RequestViewListCallback callback, void* custom) override;
  int CancelAllView(CompletionCallback callback, void* custom) override;
  std::string GetQualityTips() override;

 private:
  Context* const context_;
  mutable std::mutex mutex_;
  std::uint32_t room_id_ = 0;
  std::uint64_t auth_bits_ = 0;
  std::vector<std::string> identifiers_;
  std::vector<View> views_;
};

}  // namespace av::detail
