// Result of one asynchronous call; runs on the SDK's callback thread.
#pragma once

#include <string>

class TIMCallBack {
 public:
  virtual ~TIMCallBack() = default;
  virtual void OnSuccess() = 0;
  virtual void OnError(int code, const std::string& desc) = 0;
};
