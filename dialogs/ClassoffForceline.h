// The forced-offline notice with its re-login button.
// Stand-in until the dialog itself is built: its window class and skin, created hidden by the
// classroom window, and the members the classroom window uses.
#pragma once

#include "dialogs/ClassConfirmationWnd.h"

class ClassoffForceline : public ClassConfirmationWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSOFFFORCELINE_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassOffForceline.xml"; }
};
