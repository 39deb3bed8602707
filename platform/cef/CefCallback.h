// Resumes (or cancels) a handler's asynchronous step. Any thread, at most once per step.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"

class CefCallback : public virtual CefBaseRefCounted {
 public:
  virtual void Continue() = 0;
  virtual void Cancel() = 0;
};
