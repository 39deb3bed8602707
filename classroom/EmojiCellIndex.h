// The entry an emoji picker cell names: wParam the row, lParam the cell of a picker message.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/win32/wintypes.h"

// row x cellsPerRow + cell when the row is not negative, the cell lies in its row and the entry
// is below count; empty (the message is ignored) otherwise.
inline std::optional<std::size_t> EmojiCellIndex(WPARAM row, LPARAM cell, int cellsPerRow, int count) {
  const auto r = static_cast<long long>(static_cast<std::intptr_t>(row));
  const auto c = static_cast<long long>(cell);
  if (r < 0 || c < 0 || c >= cellsPerRow || r > (1LL << 30)) return std::nullopt;
  const long long index = r * cellsPerRow + c;
  if (index >= count) return std::nullopt;
  return static_cast<std::size_t>(index);
}
