// A custom element: opaque bytes that the application defines.
#pragma once

#include <string>

#include "platform/im/TIMElem.h"

// Carries a string of bytes as a message element that reports kElemCustom; Clone makes an
// independent copy, so a later set_data on the original leaves the copy unchanged.
class TIMCustomElem : public TIMElem {
 public:
  TIMCustomElem() = default;
  explicit TIMCustomElem(std::string data) : data_(std::move(data)) {}

  TIMElemType type() const override { return kElemCustom; }
  std::unique_ptr<TIMElem> Clone() const override { return std::make_unique<TIMCustomElem>(*this); }

  void set_data(const std::string& data) { data_ = data; }
  const std::string& data() const { return data_; }

 private:
  std::string data_;
};
