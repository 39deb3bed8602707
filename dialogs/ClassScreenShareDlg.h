// The transparent frame shown over the shared screen region.
// Stand-in until the dialog itself is built: its window class and skin, created hidden by the
// classroom window, and the members the classroom window uses.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class ClassScreenShareDlg : public ClassPopupWnd {
 public:
  // A screen share runs; set by the share start, read by the browser host's relayout.
  bool m_sharing = false;

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSSCREEN_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassScreenShareDlg.xml"; }
};
