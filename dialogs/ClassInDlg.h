// The teacher's confirmation for leaving while the class runs: "下课并离开" ends the class and leaves.
#pragma once

#include "dialogs/ClassConfirmationWnd.h"

class ClassInDlg : public ClassConfirmationWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSIN_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassIn.xml"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    return NoCloseHandleMessage(uMsg, wParam, lParam);
  }
  void Notify(TNotifyUI& msg) override;
};
