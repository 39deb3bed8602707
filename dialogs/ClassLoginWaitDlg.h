// The login wait layer: a grey, half-transparent screen over the classroom below its caption with a
// spinner, shown while the lesson's login runs (WM_CLASS_LOGIN_WAIT relayed by the classroom window).
#pragma once

#include "dialogs/ClassPopupWnd.h"

class ClassLoginWaitDlg : public ClassPopupWnd {
 public:
  static constexpr UINT_PTR kSpinnerTimer = 10001;  // 50 ms
  static constexpr int kSpinnerPictures = 8;         // "statu1.png" ... "statu8.png"

  // The spinner's next picture number after `counter`: 1 ... 8, then 1 again.
  static int NextSpinnerPicture(int counter) { return counter >= kSpinnerPictures ? 1 : counter + 1; }

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSLOGINWAIT_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassLoginWaiteDlg.xml"; }
  void InitWindow() override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

 private:
  void OnLoginWait(WPARAM wParam);
  void TurnSpinner();

  CControlUI* m_pWaitText = nullptr;
  CControlUI* m_pIconText = nullptr;
};
