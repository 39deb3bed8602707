// One chat line waiting to be shown: its JSON text and the sender's IM identifier.
#pragma once

#include "platform/win32/CString.h"

struct ChatDisplayItem {
  CString content;
  CString sender;
};
