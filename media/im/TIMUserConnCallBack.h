// Messaging connection lost and back: tells the classroom window, which drives the re-login.
#pragma once

#include "platform/im/TIMConnCallBack.h"

class TIMUserConnCallBack : public TIMConnCallBack {
 public:
  ~TIMUserConnCallBack() override = default;
  void OnConnected() override;
  void OnDisconnected() override;
};
