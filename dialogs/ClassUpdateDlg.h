// The update check and download dialog of the client.
// Stand-in until the dialog itself is built: its window class and skin, created hidden by the
// classroom window, and the members the classroom window uses.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class ClassUpdateDlg : public ClassPopupWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSUPDATE_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassUpdateDlg.xml"; }
};
