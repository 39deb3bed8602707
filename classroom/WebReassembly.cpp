/*
 * Places each part in a numbered slot and joins the slots once none is empty; Add calls Reset on a
 * new id, on overflow and on completion.
 */
#include "classroom/WebReassembly.h"

void WebReassembly::Reset() {
  active_ = false;
  id_ = 0;
  received_ = 0;
  bytes_ = 0;
  slots_.clear();
}

WebReassembly::Result WebReassembly::Add(int id, int count, int part, const std::string& data, std::string* joined) {
  if (count < 1 || count > kMaxParts) return Result::Refused;
  if (!active_ || id != id_) {
    Reset();
    active_ = true;
    id_ = id;
    slots_.resize(static_cast<std::size_t>(count));
  }
  // The first part of an id fixes its count; later parts are placed against it.
  if (part < 1 || part > static_cast<int>(slots_.size())) return Result::Refused;
  std::optional<std::string>& slot = slots_[static_cast<std::size_t>(part - 1)];
  const std::size_t before = slot ? slot->size() : 0;
  // A repeated part counts only by its difference: with 100 bytes held, replacing 30 by 50 gives
  // 120. The check comes before any change to the slot.
  if (bytes_ - before + data.size() > kMaxBytes) {
    Reset();
    return Result::Refused;
  }
  if (!slot) ++received_;
  bytes_ = bytes_ - before + data.size();
  slot = data;
  if (received_ < static_cast<int>(slots_.size())) return Result::Stored;
  std::string text;
  text.reserve(bytes_);
  for (const auto& piece : slots_) text += *piece;
  Reset();
  if (joined) *joined = std::move(text);
  return Result::Complete;
}
