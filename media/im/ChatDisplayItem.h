// One chat line waiting to be shown: its JSON text and the sender's IM identifier.
#pragma once

#include "platform/win32/CString.h"

struct ChatDisplayItem {
  CString content;
  CString sender;
  // Set only by the receive pump, for a received picture: its local copy, which the content's
  // /c["..."] names too. Peer text never sets it, so only this path may be opened as a picture.
  CString picturePath;
};
