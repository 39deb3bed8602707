// Receives every new messaging-SDK message and appends it to the raw incoming vector.
#pragma once

#include "platform/im/TIMMessageCallBack.h"

class GetMessageCallBack : public TIMMessageCallBack {
 public:
  ~GetMessageCallBack() override = default;
  // SDK thread. Drops the batch while the receive pump is stopped; no filtering here.
  void OnNewMessage(const std::vector<TIMMessage>& msgs) override;
};
