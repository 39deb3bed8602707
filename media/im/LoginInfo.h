// The messaging login texts, by position (the callers use the indexes).
#pragma once

#include <array>

#include "platform/win32/CString.h"

struct LoginInfo {
  static constexpr int kAccountType = 1;
  static constexpr int kAppIdAt3rd = 2;  // application id at the account system
  static constexpr int kIdentifier = 3;
  static constexpr int kUserSig = 4;
  static constexpr int kSdkAppId = 5;  // decimal text

  // Account type "815" and the deployment's application id. There is no built-in signature:
  // it comes only from the lesson data.
  LoginInfo();

  CString& operator[](int index) { return texts[static_cast<std::size_t>(index)]; }
  const CString& operator[](int index) const { return texts[static_cast<std::size_t>(index)]; }

  std::array<CString, 8> texts;  // 0, 6 and 7 are spare
};
