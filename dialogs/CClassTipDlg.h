// The teacher's class begin and end question.
// Stand-in until the dialog itself is built: its window class and skin, created hidden by the
// classroom window, and the members the classroom window uses.
#pragma once

#include "dialogs/ClassConfirmationWnd.h"

class CClassTipDlg : public ClassConfirmationWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSTIP_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassDlg.xml"; }
};
