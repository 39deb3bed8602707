// The strip telling the user that the network is lost (263 x 36).
// Stand-in until the dialog itself is built: its window class and skin, created hidden by the
// classroom window, and the members the classroom window uses.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class ClassOutlineDlg : public ClassPopupWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSOUTLINE_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassOutline.xml"; }
};
