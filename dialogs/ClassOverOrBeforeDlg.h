// The leave confirmation: close the classroom, return or log out.
// Stand-in until the dialog itself is built: its window class and skin, created hidden by the
// classroom window, and the members the classroom window uses.
#pragma once

#include "dialogs/ClassConfirmationWnd.h"

class ClassOverOrBeforeDlg : public ClassConfirmationWnd {
 public:
  // The question shown above the buttons, set by the opener.
  void SetTipText(LPCTSTR text) {
    if (m_pBtnTipText) m_pBtnTipText->SetText(text);
  }

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSOVERORBEFORE_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassOverorBefore.xml"; }
};
