#pragma once

#include "platform/win32/wintypes.h"

// Sees a window's messages before the paint manager handles them.
class IMessageFilterUI {
 public:
  virtual LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) = 0;

 protected:
  ~IMessageFilterUI() = default;
};
