// The course invitation card a student receives (350 x 196): the classroom window fills it from a
// "pushclass" message; "立即打开" shows the course page in the classroom's browser.
#pragma once

#include <string>

#include "dialogs/ClassPopupWnd.h"

class ClassNewClassRecvDlg : public ClassPopupWnd {
 public:
  // Set by the classroom window with the card (UTF-8).
  std::string m_courseUrl;
  // A course page was opened from the card.
  bool m_opened = false;

  // The controls the classroom window fills; owned by the paint manager.
  CControlUI* m_pImage = nullptr;
  CControlUI* m_pTitle = nullptr;
  CControlUI* m_pInfo = nullptr;

  // Only web pages open from a card.
  static bool IsWebUrl(const std::string& url);

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSLOGINWAIT_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassNewClssRecvDlg.xml"; }
  void InitWindow() override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    return NoCloseRaiseHandleMessage(uMsg, wParam, lParam);
  }
  void Notify(TNotifyUI& msg) override;

 private:
  void Open();
  void HideAndClear();

  CButtonUI* m_pBtnOpen = nullptr;
  CButtonUI* m_pBtnCancle = nullptr;
  CButtonUI* m_pBtnClose = nullptr;
};
