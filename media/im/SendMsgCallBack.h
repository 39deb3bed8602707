// Result of each group send of the send pump; errors are logged, nothing is resent.
#pragma once

#include "platform/im/TIMCallBack.h"

class SendMsgCallBack : public TIMCallBack {
 public:
  ~SendMsgCallBack() override = default;
  void OnSuccess() override {}
  void OnError(int code, const std::string& desc) override;
};
