// Connection loss and return after login; runs on the SDK's callback thread. The SDK reconnects
// by itself between the two.
#pragma once

class TIMConnCallBack {
 public:
  virtual ~TIMConnCallBack() = default;
  virtual void OnConnected() = 0;
  virtual void OnDisconnected() = 0;
};
