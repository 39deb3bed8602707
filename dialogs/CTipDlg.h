// The toast: a small popup with one centred line of text. It has no logic of its own: a caller
// sets the text of tipText, shows the window with focus and starts the classroom window's timer 1
// (ToastTimer), whose tick hides it again.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class CTipDlg : public ClassPopupWnd {
 public:
  CControlUI* tipText = nullptr;  // "TipText"; owned by the paint manager

 protected:
  LPCTSTR GetWindowClassName() const override { return L"SLIDER_WINDOW"; }
  CDuiString GetSkinFile() override { return L"TipDlg.xml"; }
  void InitWindow() override;
};
