// The teacher's screen-share start page over the page area, a child of the browser host.
// Stand-in until the overlay itself is built: its window class and skin.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class ClassWaitScreenShareDlg : public ClassPopupWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSBEFOREOVER_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassWaitScreenShare.xml"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    return NoCloseRaiseHandleMessage(uMsg, wParam, lParam);
  }
  // The "btnScreenShare" click (a later change sends WM_CLASS_SCREEN_SHARE_REOPEN).
  void Notify(TNotifyUI& msg) override;
};
