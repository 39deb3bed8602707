// Windows virtual-key codes for X keysyms and back, layout-independent for letters and digits.
#pragma once

#include "platform/win32/wintypes.h"

class VirtualKeyMap {
 public:
  // 0 when the keysym has no virtual key.
  static int FromKeysym(unsigned int keysym);
  // The unshifted keysym of a virtual key; 0 when none.
  static unsigned int ToKeysym(int virtualKey);
  // The left/right variant of a modifier key (VK_LSHIFT for the left Shift keysym), else 0.
  static int SidedModifier(unsigned int keysym);
};
