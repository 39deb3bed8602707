// A message: an ordered list of element copies; received ones also carry their conversation,
// sender, timestamp and message id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/im/TIMConversation.h"
#include "platform/im/TIMElem.h"

namespace veko::im {
class ImClient;
class MessageCodec;
}

class TIMMessage {
 public:
  TIMMessage() = default;
  TIMMessage(const TIMMessage& other);
  TIMMessage& operator=(const TIMMessage& other);
  TIMMessage(TIMMessage&&) noexcept = default;
  TIMMessage& operator=(TIMMessage&&) noexcept = default;
  ~TIMMessage() = default;

  // Adds a copy of `elem`; 0 on success.
  int AddElem(const TIMElem& elem);
  int GetElemCount() const { return static_cast<int>(elems_.size()); }
  // The element at `index`, or null outside the list. Use type() to pick the derived class.
  const TIMElem* GetElem(int index) const;

  const TIMConversation& GetConversation() const { return conversation_; }
  // The sender's identifier as the server vouches for it (empty on messages being built).
  const std::string& GetSender() const { return sender_; }
  // Seconds since 1970 when the sender sent it.
  std::uint64_t GetTimestamp() const { return timestamp_; }
  const std::string& GetMsgId() const { return msg_id_; }

 private:
  friend class veko::im::ImClient;
  friend class veko::im::MessageCodec;

  std::vector<std::unique_ptr<TIMElem>> elems_;
  TIMConversation conversation_;
  std::string sender_;
  std::uint64_t timestamp_ = 0;
  std::string msg_id_;
};
