// One outgoing chat line: its JSON text element and, for a picture line, the picture element.
#pragma once

#include "platform/im/TIMImageElem.h"
#include "platform/im/TIMTextElem.h"

struct ChatMsgItem {
  TIMTextElem text;    // the chat-line JSON
  TIMImageElem image;  // the picture file of a picture line
  bool isImage = false;  // the send pump adds the image element to the message as well
};
