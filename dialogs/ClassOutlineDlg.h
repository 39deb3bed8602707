// The strip telling the user that the network is lost (263 x 36); the classroom window places, shows
// and hides it, and its close button hides it. It never blocks the classroom window.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class ClassOutlineDlg : public ClassPopupWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSOUTLINE_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassOutline.xml"; }
  void InitWindow() override;
  void Notify(TNotifyUI& msg) override;

 private:
  CControlUI* m_pBtnClose = nullptr;
  CControlUI* m_pBtnTipText = nullptr;
};
