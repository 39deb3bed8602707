// The teacher's confirmation for leaving while the class runs.
// Stand-in until the dialog itself is built: its window class and skin, created hidden by the
// classroom window, and the members the classroom window uses.
#pragma once

#include "dialogs/ClassConfirmationWnd.h"

class ClassInDlg : public ClassConfirmationWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSIN_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassIn.xml"; }
};
