// Base of the message elements; a message holds copies of its elements.
#pragma once

#include <memory>

#include "platform/im/TIMTypes.h"

class TIMElem {
 public:
  virtual ~TIMElem() = default;
  virtual TIMElemType type() const = 0;
  virtual std::unique_ptr<TIMElem> Clone() const = 0;
};
