// A text element: UTF-8 content.
#pragma once

#include <string>

#include "platform/im/TIMElem.h"

class TIMTextElem : public TIMElem {
 public:
  TIMTextElem() = default;
  explicit TIMTextElem(std::string content) : content_(std::move(content)) {}

  TIMElemType type() const override { return kElemText; }
  // Copies through the derived type, so code that holds just a TIMElem, such as
  // TIMMessage::AddElem, gets a full text element with its content.
  std::unique_ptr<TIMElem> Clone() const override { return std::make_unique<TIMTextElem>(*this); }

  void set_content(const std::string& content) { content_ = content; }
  const std::string& content() const { return content_; }

 private:
  std::string content_;
};
