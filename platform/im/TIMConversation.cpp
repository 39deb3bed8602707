#include "platform/im/TIMConversation.h"

#include "platform/im/ImClient.h"
#include "platform/im/TIMCallBack.h"

TIMConversation::TIMConversation(TIMConversationType type, std::string peer,
                                 std::weak_ptr<veko::im::ImClient> client)
    : type_(type), peer_(std::move(peer)), client_(std::move(client)) {}

void TIMConversation::SendMsg(const TIMMessage& msg, TIMCallBack* callback) {
  if (auto client = client_.lock()) {
    client->SendMsg(*this, msg, callback);
  } else if (callback) {
    // No manager left, hence no SDK thread to report on: report at once.
    callback->OnError(TIM_ERR_NOT_INITIALISED, "the messaging manager is gone");
  }
}
