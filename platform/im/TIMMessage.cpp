/*
 * Gives each message its own copies of its elements and range-checks access to them.
 */
#include "platform/im/TIMMessage.h"

TIMMessage::TIMMessage(const TIMMessage& other)
    : conversation_(other.conversation_),
      sender_(other.sender_),
      timestamp_(other.timestamp_),
      msg_id_(other.msg_id_) {
  elems_.reserve(other.elems_.size());
  for (const auto& e : other.elems_) elems_.push_back(e->Clone());
}

TIMMessage& TIMMessage::operator=(const TIMMessage& other) {
  if (this != &other) {
    // Copying first means a throw from Clone leaves this message unchanged; the defaulted move
    // then takes over the copy's elements.
    TIMMessage copy(other);
    *this = std::move(copy);
  }
  return *this;
}

int TIMMessage::AddElem(const TIMElem& elem) {
  elems_.push_back(elem.Clone());
  return 0;
}

const TIMElem* TIMMessage::GetElem(int index) const {
  if (index < 0 || index >= GetElemCount()) return nullptr;
  return elems_[static_cast<size_t>(index)].get();
}
