// The editing rules of a one-line edit, without a display: keys, characters, selection, clipboard.
#include <gtest/gtest.h>

#include "platform/dui/CEditTextInput.h"
#include "platform/win32/TextInputBackend.h"
#include "platform/win32/winuser.h"

namespace {

using Result = CEditTextInput::Result;

// One action on the edit. The kind decides which fields count: shift and ctrl are read for KeyDown
// only, selEnd for Sel only.
struct Step {
  enum Kind { KeyDown, Char, Sel } kind;
  int value;  // virtual key, character, or selection start
  bool shift = false;
  bool ctrl = false;
  int selEnd = 0;
};

// One row of the table: the text and caret to start from, the steps, and the text and caret they
// must leave. Rows that give no limits get the default ones.
struct Case {
  const char* name;
  std::wstring text;
  int caret;
  std::vector<Step> steps;
  std::wstring expected;
  int expectedCaret;
  CEditTextInput::Limits limits{};
};

Step K(int vk, bool shift = false, bool ctrl = false) { return Step{Step::KeyDown, vk, shift, ctrl}; }
Step C(wchar_t ch) { return Step{Step::Char, ch}; }
// The two false values only fill shift and ctrl, so that end lands in selEnd.
Step S(int start, int end) { return Step{Step::Sel, start, false, false, end}; }

}  // namespace

TEST(EditTextInput, KeysCharactersAndSelection) {
  CEditTextInput::Limits four;
  four.maxChar = 4;
  CEditTextInput::Limits readOnly;
  readOnly.readOnly = true;
  // Two rows traced: under the limit of 4, Shift+Left selects the "d" of "abcd" and "x" takes its
  // place, so the length stays 4. In the SetSel row, (0, -1) selects all of "hello" with the caret
  // at 5, (-1, 0) drops the selection there, and "x" lands at the end with the caret at 6.
  const Case cases[] = {
      {"typing inserts at the caret", L"ac", 1, {C(L'b')}, L"abc", 2},
      {"backspace deletes before the caret", L"abc", 2, {C(L'\b')}, L"ac", 1},
      {"backspace at the start does nothing", L"abc", 0, {C(L'\b')}, L"abc", 0},
      {"delete removes after the caret", L"abc", 1, {K(VK_DELETE)}, L"ac", 1},
      {"typing replaces the selection", L"hello", 5, {K(VK_HOME, true), C(L'x')}, L"x", 1},
      {"shift+left selects, backspace removes it", L"hello", 5, {K(VK_LEFT, true), K(VK_LEFT, true), C(L'\b')},
       L"hel", 3},
      {"left collapses a selection to its start", L"hello", 1, {K(VK_END, true), K(VK_LEFT)}, L"hello", 1},
      {"ctrl+a then delete empties", L"hello", 2, {K('A', false, true), K(VK_DELETE)}, L"", 0},
      {"the limit holds for typing", L"abcd", 4, {C(L'e')}, L"abcd", 4, four},
      {"a selection makes room under the limit", L"abcd", 4, {K(VK_LEFT, true), C(L'x')}, L"abcx", 4, four},
      {"read-only takes no text", L"abc", 3, {C(L'd'), C(L'\b'), K(VK_DELETE)}, L"abc", 3, readOnly},
      {"control characters are not text", L"ab", 2, {C(3), C(0x16), C(0x7F)}, L"ab", 2},
      {"SetSel -1 keeps the caret and drops the selection", L"hello", 2, {S(0, -1), S(-1, 0), C(L'x')}, L"hellox", 6},
      {"Chinese text is text", L"", 0, {C(L'中'), C(L'文')}, L"中文", 2},
  };
  for (const auto& c : cases) {
    // A new input for each row, so no caret or selection carries over from the row before.
    CEditTextInput input;
    // Equal start and end set a caret without a selection. The input does not hold the text, so
    // the caller passes its length here and the string itself to KeyDown and Char, which edit it
    // in place.
    input.SetSel(c.caret, c.caret, static_cast<int>(c.text.size()));
    std::wstring text = c.text;
    for (const auto& s : c.steps) {
      if (s.kind == Step::KeyDown) input.KeyDown(text, s.value, s.shift, s.ctrl, c.limits);
      else if (s.kind == Step::Char) input.Char(text, static_cast<wchar_t>(s.value), c.limits);
      else input.SetSel(s.value, s.selEnd, static_cast<int>(text.size()));
    }
    EXPECT_EQ(c.expected, text) << c.name;
    EXPECT_EQ(c.expectedCaret, input.Caret()) << c.name;
  }
}

TEST(EditTextInput, ClipboardCopyCutPaste) {
  CEditTextInput input;
  CEditTextInput::Limits limits;
  std::wstring text = L"hello world";
  // Characters 6 up to but not including 11 are "world".
  input.SetSel(6, 11, static_cast<int>(text.size()));
  // Copy reports None because the text stays as it was; the cut below reports Changed.
  EXPECT_EQ(Result::None, input.KeyDown(text, 'C', false, true, limits));
  std::wstring clip;
  ASSERT_TRUE(GetTextInputBackend().GetClipboardText(clip));
  EXPECT_EQ(L"world", clip);
  EXPECT_EQ(Result::Changed, input.KeyDown(text, 'X', false, true, limits));
  EXPECT_EQ(L"hello ", text);
  // With the caret at 0 the five pasted characters go in front and leave the caret at 5.
  input.SetSel(0, 0, static_cast<int>(text.size()));
  EXPECT_EQ(Result::Changed, input.KeyDown(text, 'V', false, true, limits));
  EXPECT_EQ(L"worldhello ", text);
  EXPECT_EQ(5, input.Caret());

  // A pasted text keeps its first line only and respects the limit.
  GetTextInputBackend().SetClipboardText(L"abc\r\ndef");
  // The text has 11 characters, so a limit of 13 leaves room for two: of the first line "abc" only
  // "ab" goes in, at caret 5.
  limits.maxChar = 13;
  input.SetSel(-1, 0, static_cast<int>(text.size()));
  input.KeyDown(text, 'V', false, true, limits);
  EXPECT_EQ(L"worldabhello ", text);

  // Nothing leaves a password box; Return is reported, not inserted.
  CEditTextInput::Limits password;
  password.password = true;
  // A known text on the clipboard, so that a copy or cut that got through would show as a change.
  GetTextInputBackend().SetClipboardText(L"before");
  std::wstring secret = L"secret";
  // The same input now serves another string, so the selection is set anew: all six characters.
  input.SetSel(0, -1, 6);
  input.KeyDown(secret, 'C', false, true, password);
  input.KeyDown(secret, 'X', false, true, password);
  EXPECT_EQ(L"secret", secret);
  ASSERT_TRUE(GetTextInputBackend().GetClipboardText(clip));
  EXPECT_EQ(L"before", clip);
  EXPECT_EQ(Result::Return, input.KeyDown(secret, VK_RETURN, false, false, password));
}

TEST(EditTextInput, PointerSelectsAndWordsSelectOnDoubleClick) {
  CEditTextInput input;
  const std::wstring text = L"raise hand now";
  // The press sets the anchor at 2; the drag moves only the other end.
  input.PointerDown(2, false);
  input.PointerDrag(9);
  EXPECT_EQ(2, input.SelStart());
  EXPECT_EQ(9, input.SelEnd());
  input.PointerDown(12, true);  // shift+click extends from the anchor
  EXPECT_EQ(2, input.SelStart());
  EXPECT_EQ(12, input.SelEnd());
  // Index 7 is the "a" of "hand", which runs from 6 to 10 with the end exclusive.
  input.SelectWordAt(text, 7);
  EXPECT_EQ(6, input.SelStart());
  EXPECT_EQ(10, input.SelEnd());
}
