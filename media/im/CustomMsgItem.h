// One classroom message: a custom element holding the JSON text, and who sent it.
#pragma once

#include <string>

#include "platform/im/TIMCustomElem.h"

struct CustomMsgItem {
  TIMCustomElem elem;
  std::string sender;        // empty on outgoing items; the sender's IM identifier on incoming ones
  bool lastInBatch = false;  // the send pump ends the message's classroom part after this item
};
