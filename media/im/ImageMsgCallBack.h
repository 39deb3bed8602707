// Picture-message result; kept for completeness, never handed to the SDK.
#pragma once

#include "platform/im/TIMCallBack.h"

class ImageMsgCallBack : public TIMCallBack {
 public:
  ~ImageMsgCallBack() override = default;
  void OnSuccess() override;
  void OnError(int code, const std::string& desc) override;
};
