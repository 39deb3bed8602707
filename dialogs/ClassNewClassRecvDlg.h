// The received course invitation card (350 x 196).
// Stand-in until the dialog itself is built: its window class and skin, created hidden by the
// classroom window, and the members the classroom window uses.
#pragma once

#include <string>

#include "dialogs/ClassPopupWnd.h"

class ClassNewClassRecvDlg : public ClassPopupWnd {
 public:
  // The course link its Open button loads (http or https; set by the classroom window's card).
  std::string m_courseUrl;

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSLOGINWAIT_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassNewClssRecvDlg.xml"; }
};
