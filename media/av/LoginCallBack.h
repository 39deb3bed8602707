// The messaging login's result, posted to the video view window as WM_CLASS_AV_LOGIN_RESULT:
// wParam 0 on success; wParam 1 and lParam a LoginResult that the receiver deletes on failure.
// Runs on the messaging SDK's thread; nothing is posted while there is no video view window.
#pragma once

#include <string>

#include "platform/im/TIMCallBack.h"

struct LoginResult {
  int code = 0;
  std::wstring description;
};

class LoginCallBack : public TIMCallBack {
 public:
  void OnSuccess() override;
  void OnError(int code, const std::string& desc) override;
};
