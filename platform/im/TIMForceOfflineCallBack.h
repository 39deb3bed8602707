// Another login with the same identifier ended this session; runs on the SDK's callback thread.
#pragma once

class TIMForceOfflineCallBack {
 public:
  virtual ~TIMForceOfflineCallBack() = default;
  virtual void OnForceOffline() = 0;
};
