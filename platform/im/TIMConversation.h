// A conversation: its type and peer (the group id for groups). Cheap to copy; it stays valid
// after the manager that made it is uninitialised, and sends through it then fail.
#pragma once

#include <memory>
#include <string>

#include "platform/im/TIMTypes.h"

class TIMCallBack;
class TIMMessage;
namespace veko::im {
class ImClient;
}

class TIMConversation {
 public:
  TIMConversation() = default;
  TIMConversation(TIMConversationType type, std::string peer, std::weak_ptr<veko::im::ImClient> client = {});

  TIMConversationType type() const { return type_; }
  const std::string& peer() const { return peer_; }

  // Queues the message for the peer; `callback` reports the server's acceptance on the SDK's
  // thread. It must outlive the call's result.
  void SendMsg(const TIMMessage& msg, TIMCallBack* callback);

 private:
  TIMConversationType type_ = kCnvInvalid;
  std::string peer_;
  std::weak_ptr<veko::im::ImClient> client_;
};
