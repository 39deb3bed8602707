#pragma once

#include "platform/win32/wintypes.h"

class CControlUI;

// Creates the controls a skin names that the toolkit does not know; nullptr skips the node.
class IDialogBuilderCallback {
 public:
  virtual CControlUI* CreateControl(LPCTSTR pstrClass) = 0;

 protected:
  ~IDialogBuilderCallback() = default;
};
