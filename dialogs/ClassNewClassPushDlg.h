// The teacher's course invitation editor.
// Stand-in until the dialog itself is built: its window class and skin, created hidden by the
// classroom window, and the members the classroom window uses.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class ClassNewClassPushDlg : public ClassPopupWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSNEWCLASSPUSHDLG_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassNewClassPushDlg.xml"; }
};
