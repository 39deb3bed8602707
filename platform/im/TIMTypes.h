// Enumerations and result codes of the messaging SDK surface.
#pragma once

enum TIMElemType {
  kElemInvalid = 0,
  kElemText = 1,
  kElemImage = 2,
  kElemCustom = 5,
};

enum TIMConversationType {
  kCnvInvalid = 0,
  kCnvC2C = 1,
  kCnvGroup = 2,
};

// Result codes given to TIMCallBack::OnError and in login results. Callers react to 0, 1 and
// 6208; the others only explain a failure.
constexpr int TIM_SUCC = 0;
constexpr int TIM_ERR_FAILED = 1;              // transient failure; the same call may be retried
constexpr int TIM_ERR_KICKED_OFFLINE = 6208;   // another login of this identifier took the session
constexpr int TIM_ERR_AUTH = 7001;             // the server rejected identifier or signature
constexpr int TIM_ERR_INVALID_PARAM = 7002;    // empty or malformed identifier, group, picture file
constexpr int TIM_ERR_NOT_LOGGED_IN = 7003;
constexpr int TIM_ERR_NOT_INITIALISED = 7004;
constexpr int TIM_ERR_NETWORK = 7005;          // the server cannot be reached or closed the link
constexpr int TIM_ERR_DENIED = 7006;           // the server refused to carry the message
