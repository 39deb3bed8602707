// New messages of any conversation; runs on the SDK's callback thread.
#pragma once

#include <vector>

class TIMMessage;

class TIMMessageCallBack {
 public:
  virtual ~TIMMessageCallBack() = default;
  virtual void OnNewMessage(const std::vector<TIMMessage>& msgs) = 0;
};
