// A popup with the confirmation controls: OK, cancel and close buttons and the tip text, found by
// name when the window is initialised (a control missing from the skin stays null).
#pragma once

#include "dialogs/ClassPopupWnd.h"

class ClassConfirmationWnd : public ClassPopupWnd {
 protected:
  void InitWindow() override;

  CButtonUI* m_pBtnOK = nullptr;
  CButtonUI* m_pBtnCancle = nullptr;
  CButtonUI* m_pBtnClose = nullptr;
  CControlUI* m_pBtnTipText = nullptr;
};
