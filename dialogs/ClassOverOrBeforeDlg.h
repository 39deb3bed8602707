// The leave confirmation: close the classroom, return to the main page or log out. What it confirms
// is the classroom window's pending action, stored by the opener.
#pragma once

#include "dialogs/ClassConfirmationWnd.h"

class ClassOverOrBeforeDlg : public ClassConfirmationWnd {
 public:
  // The question shown above the buttons, set by the opener.
  void SetTipText(LPCTSTR text) {
    if (m_pBtnTipText) m_pBtnTipText->SetText(text);
  }

  // The message that carries out a confirmed leave, or 0 when the confirmation only closes: a
  // return (1) or a log-out (2) while the lesson login is still under way, or no known action.
  static UINT LeaveMessageFor(int pendingAction, bool loginFinished, int role);

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSOVERORBEFORE_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassOverorBefore.xml"; }
  void Notify(TNotifyUI& msg) override;

 private:
  void OnBtnOK();
};
