// The question whether to update to a newer version.
// Stand-in until the dialog itself is built: its window class and skin, created hidden by the
// classroom window, and the members the classroom window uses.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class ClassUpdateTipDlg : public ClassPopupWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSIN_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassUpdateTip.xml"; }
};
