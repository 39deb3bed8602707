// The screen-share toolbar (194 x 34) under the share frame: the clarity button and the quit
// button. The stop routine (also reached by WM_CLASS_QUIT_SHARE_DLG at the end of a class) hides
// the frame and the toolbar and lays the classroom out again.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class ClassScreenQuitShareDlg : public ClassPopupWnd {
 public:
  // The share ends here: toolbar and frame hidden, layout flags set, the AV wrapper's screen closed.
  void StopShare();
  // StopShare, and the class is told ("endscreenshare").
  void Quit();
  bool IsHighClarity() const { return m_highClarity; }

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSSCREENQUITSHARE_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassScreenQuitShareDlg.xml"; }
  void InitWindow() override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    return NoCloseHandleMessage(uMsg, wParam, lParam);
  }
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  void Notify(TNotifyUI& msg) override;

 private:
  void ToggleClarity();
  void ShowClarity(bool high);

  CButtonUI* m_pBtnVideoClarity = nullptr;
  CButtonUI* m_pBtnQuitScreenShare = nullptr;
  bool m_highClarity = true;
};
