// Another login of this account took the messaging session: leave the audio/video room.
#pragma once

#include "platform/im/TIMForceOfflineCallBack.h"

class OfflineCallBack : public TIMForceOfflineCallBack {
 public:
  ~OfflineCallBack() override = default;
  void OnForceOffline() override;
};
