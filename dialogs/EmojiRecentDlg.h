// The recent-emoji picker (123 x 123), shown while the mouse is on the emoji button.
// Stand-in until the dialog itself is built: its window class and skin, created hidden by the
// classroom window, and the members the classroom window uses.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class EmojiRecentDlg : public ClassPopupWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"EmojiRecentDlg_WINDOW"; }
  CDuiString GetSkinFile() override { return L"EmojiRecentDlg.xml"; }
};
