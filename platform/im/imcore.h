// The messaging SDK surface in one include.
#pragma once

#include "platform/im/TIMCallBack.h"
#include "platform/im/TIMConnCallBack.h"
#include "platform/im/TIMConversation.h"
#include "platform/im/TIMCustomElem.h"
#include "platform/im/TIMForceOfflineCallBack.h"
#include "platform/im/TIMImageElem.h"
#include "platform/im/TIMManager.h"
#include "platform/im/TIMMessage.h"
#include "platform/im/TIMMessageCallBack.h"
#include "platform/im/TIMTextElem.h"
#include "platform/im/TIMTypes.h"
#include "platform/im/TIMUser.h"
