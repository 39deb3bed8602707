// The screen-share toolbar (194 x 34) with its quit button.
// Stand-in until the dialog itself is built: its window class and skin, created hidden by the
// classroom window, and the members the classroom window uses.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class ClassScreenQuitShareDlg : public ClassPopupWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSSCREENQUITSHARE_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassScreenQuitShareDlg.xml"; }
};
