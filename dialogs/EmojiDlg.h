// The emoji picker above the chat input (442 x 302).
// Stand-in until the dialog itself is built: its window class and skin, created hidden by the
// classroom window, and the members the classroom window uses.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class EmojiDlg : public ClassPopupWnd {
 public:
  // Owned by the classroom window's emoji button; the picker clears them when it hides.
  bool shown = false;
  bool toggleArmed = false;

 protected:
  LPCTSTR GetWindowClassName() const override { return L"EMOJIDLG_WINDOW"; }
  CDuiString GetSkinFile() override { return L"EmojiDlg.xml"; }
};
