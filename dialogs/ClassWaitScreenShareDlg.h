// The teacher's screen-share start page over the page area, a child of the browser host: its big
// button asks the classroom window for the screen-region picker. tabScreenChange page 0 is the
// start page, page 1 a black page.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class ClassWaitScreenShareDlg : public ClassPopupWnd {
 public:
  CTabLayoutUI* m_pTabScreenChange = nullptr;  // owned by the paint manager
  CButtonUI* m_pBtnScreenShare = nullptr;

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSBEFOREOVER_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassWaitScreenShare.xml"; }
  void InitWindow() override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    return NoCloseRaiseHandleMessage(uMsg, wParam, lParam);
  }
  void Notify(TNotifyUI& msg) override;
};
