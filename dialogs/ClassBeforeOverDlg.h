// The student's before-class and in-class cover over the page area, a child of the browser host.
// Stand-in until the overlay itself is built: its window class and skin, and the message the
// browser host sends it.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class ClassBeforeOverDlg : public ClassPopupWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSBEFOREOVER_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassBeforeOver.xml"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    return NoCloseRaiseHandleMessage(uMsg, wParam, lParam);
  }
  // WM_CLASS_BEFORE_OVER_STATE from the browser host's relayout.
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
};
