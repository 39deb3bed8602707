// The messaging logout's result, posted to the video view window as WM_CLASS_AV_LOGOUT_RESULT
// with wParam = lParam = the code (0 on success). Runs on the messaging SDK's thread.
#pragma once

#include <string>

#include "platform/im/TIMCallBack.h"

class LogoutCallBack : public TIMCallBack {
 public:
  void OnSuccess() override;
  void OnError(int code, const std::string& desc) override;
};
