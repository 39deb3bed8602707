/*
 * Keeps the caret and selection of a one-line edit and applies keys, characters and clipboard text
 * to a string owned by the caller. The selection runs between an anchor, which stays put, and the
 * caret, which moves; when both are equal nothing is selected. KeyDown handles navigation, Delete
 * and the clipboard shortcuts, and Char handles typed characters and backspace. Typing and pasting
 * meet in Insert, which enforces the limits. The Result tells the caller whether to repaint, store
 * the text and notify, or report the Return key.
 */
#include "platform/dui/CEditTextInput.h"

#include <algorithm>

#include "platform/win32/TextInputBackend.h"
#include "platform/win32/winuser.h"

namespace {

// Only blanks and tabs separate words, so punctuation is selected along with the word it touches.
bool IsWordChar(wchar_t ch) { return ch != L' ' && ch != L'\t'; }

}  // namespace

void CEditTextInput::SetSel(int start, int end, int length) {
  if (start < 0) {
    anchor_ = caret_ = std::clamp(caret_, 0, length);
    return;
  }
  if (end < 0 || end > length) end = length;
  // The anchor takes the start and the caret the end. With length 5, (0, -1) selects everything
  // with the caret at 5.
  anchor_ = std::clamp(start, 0, length);
  caret_ = end;
}

// The index is stored as given, so the caller must keep it between 0 and the text length.
// Extending leaves the anchor, so the selection grows or shrinks from where it began.
void CEditTextInput::PointerDown(int index, bool extend) {
  caret_ = index;
  if (!extend) anchor_ = index;
}

// Widens both ways from the index until a separator or the end of the text. In "one two", index 5
// selects 4 to 7; index 3, just before the blank, selects 0 to 3.
void CEditTextInput::SelectWordAt(const std::wstring& text, int index) {
  const int n = static_cast<int>(text.size());
  int from = std::clamp(index, 0, n), to = from;
  while (from > 0 && IsWordChar(text[static_cast<size_t>(from - 1)])) --from;
  while (to < n && IsWordChar(text[static_cast<size_t>(to)])) ++to;
  anchor_ = from;
  caret_ = to;
}

bool CEditTextInput::DeleteSelection(std::wstring& text) {
  if (!HasSelection()) return false;
  // The text is cut before the anchor and caret move, because SelStart and SelEnd are computed
  // from them.
  text.erase(static_cast<size_t>(SelStart()), static_cast<size_t>(SelEnd() - SelStart()));
  anchor_ = caret_ = SelStart();
  return true;
}

CEditTextInput::Result CEditTextInput::Insert(std::wstring& text, const std::wstring& what, const Limits& limits) {
  if (limits.readOnly) return Result::None;
  std::wstring typed;
  for (wchar_t ch : what) {
    if (ch == L'\r' || ch == L'\n') break;  // one line: a pasted text stops at its first line end
    if (ch >= 0x20 && ch != 0x7F) typed += ch;
  }
  // The selection goes before the room is measured, so replaced characters make space. With a
  // limit of 5 and 2 of "hello" selected, pasting "abc" inserts "ab".
  const bool deleted = DeleteSelection(text);
  const size_t room = text.size() < limits.maxChar ? limits.maxChar - text.size() : 0;
  if (typed.size() > room) typed.resize(room);
  // Nothing may be left to insert, yet a removed selection has still changed the text and must be
  // reported.
  if (typed.empty()) return deleted ? Result::Changed : Result::None;
  text.insert(static_cast<size_t>(caret_), typed);
  caret_ += static_cast<int>(typed.size());
  anchor_ = caret_;
  return Result::Changed;
}

CEditTextInput::Result CEditTextInput::Char(std::wstring& text, wchar_t ch, const Limits& limits) {
  // Backspace arrives as a character, while Delete is handled as a key in KeyDown.
  if (ch == L'\b') {
    if (limits.readOnly) return Result::None;
    if (DeleteSelection(text)) return Result::Changed;
    if (caret_ == 0) return Result::None;
    text.erase(static_cast<size_t>(caret_ - 1), 1);
    anchor_ = --caret_;
    return Result::Changed;
  }
  if (ch < 0x20 || ch == 0x7F) return Result::None;  // control characters of Ctrl+key and the like
  return Insert(text, std::wstring(1, ch), limits);
}

CEditTextInput::Result CEditTextInput::KeyDown(std::wstring& text, int vk, bool shift, bool ctrl, const Limits& limits) {
  const int n = static_cast<int>(text.size());
  // The text may have been shortened since the last call, so both ends are brought back into range
  // before they are used as indices.
  caret_ = std::clamp(caret_, 0, n);
  anchor_ = std::clamp(anchor_, 0, n);
  // Without Shift the anchor follows the caret and the selection collapses; with Shift it stays
  // and the selection extends.
  auto move = [&](int to) {
    caret_ = std::clamp(to, 0, n);
    if (!shift) anchor_ = caret_;
    return Result::Moved;
  };
  switch (vk) {
    case VK_RETURN: return Result::Return;
    // With a selection and no Shift, the arrow goes to that edge of the selection instead of one
    // character further.
    case VK_LEFT: return !shift && HasSelection() ? move(SelStart()) : move(caret_ - 1);
    case VK_RIGHT: return !shift && HasSelection() ? move(SelEnd()) : move(caret_ + 1);
    case VK_HOME: return move(0);
    case VK_END: return move(n);
    case VK_DELETE:
      if (limits.readOnly) return Result::None;
      if (DeleteSelection(text)) return Result::Changed;
      if (caret_ >= n) return Result::None;
      text.erase(static_cast<size_t>(caret_), 1);
      return Result::Changed;
    default: break;
  }
  if (!ctrl) return Result::None;
  switch (vk) {
    case 'A':
      anchor_ = 0;
      caret_ = n;
      return Result::Moved;
    case 'C':
    case 'X': {
      if (!HasSelection() || limits.password) return Result::None;
      GetTextInputBackend().SetClipboardText(text.substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelEnd() - SelStart())));
      // Copying leaves the text alone. Cutting from a read-only box therefore still fills the
      // clipboard but deletes nothing.
      if (vk == 'C' || limits.readOnly) return Result::None;
      DeleteSelection(text);
      return Result::Changed;
    }
    case 'V': {
      std::wstring pasted;
      if (limits.readOnly || !GetTextInputBackend().GetClipboardText(pasted)) return Result::None;
      return Insert(text, pasted, limits);
    }
    default: return Result::None;
  }
}
