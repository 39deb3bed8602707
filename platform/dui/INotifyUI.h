#pragma once

#include "platform/dui/UIDefine.h"

// Receives the notifications of a paint manager's controls.
class INotifyUI {
 public:
  virtual void Notify(TNotifyUI& msg) = 0;

 protected:
  ~INotifyUI() = default;
};
