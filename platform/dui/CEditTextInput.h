// The editing state of a one-line edit: caret and selection, and what keys, characters, the
// pointer and the clipboard do to the text. Plain logic; the edit control measures and paints.
#pragma once

#include <string>

#include "platform/win32/wintypes.h"

class CEditTextInput {
 public:
  struct Limits {
    UINT maxChar = 255;
    bool readOnly = false;
    bool password = false;  // nothing is copied out of a password box
  };
  enum class Result { None, Moved, Changed, Return };

  int Caret() const { return caret_; }
  bool HasSelection() const { return caret_ != anchor_; }
  int SelStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  int SelEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  // As EM_SETSEL: end -1 is the end of the text; start -1 drops the selection, keeping the caret.
  void SetSel(int start, int end, int length);

  Result KeyDown(std::wstring& text, int vk, bool shift, bool ctrl, const Limits& limits);
  Result Char(std::wstring& text, wchar_t ch, const Limits& limits);
  void PointerDown(int index, bool extend);
  void PointerDrag(int index) { caret_ = index; }
  void SelectWordAt(const std::wstring& text, int index);

 private:
  Result Insert(std::wstring& text, const std::wstring& what, const Limits& limits);
  bool DeleteSelection(std::wstring& text);

  int caret_ = 0;
  int anchor_ = 0;
};
