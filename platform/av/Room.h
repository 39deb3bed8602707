// The room of one context: authority and the views it receives.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/av/AVRoomMulti.h"

namespace av::detail {

class Context;

class Room final : public AVRoomMulti {
 public:
  explicit Room(Context* context) : context_(context) {}

  void Reset(std::uint32_t room_id);
  bool IsRequested(const std::string& identifier, int src_type);
  // Semi-automatic receive: an offered view is received until a request list replaces it.
  void AddRequest(const std::string& identifier, int src_type);

  std::uint32_t GetRoomId() const override;
  int ChangeAuthority(std::uint64_t auth_bits, const std::string& auth_buffer, CompletionCallback callback,
                      void* custom) override;
  int RequestViewList(const std::vector<std::string>& identifiers, const std::vector<View>& views,
                      RequestViewListCallback callback, void* custom) override;
  int CancelAllView(CompletionCallback callback, void* custom) override;

 private:
  Context* const context_;
  mutable std::mutex mutex_;
  std::uint32_t room_id_ = 0;
  std::vector<std::string> identifiers_;
  std::vector<View> views_;
};

}  // namespace av::detail
