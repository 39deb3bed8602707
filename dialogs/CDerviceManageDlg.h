// The device check: camera, microphone and speaker with the microphone loopback.
// Stand-in until the dialog itself is built: its window class and skin, created hidden by the
// classroom window, and the members the classroom window uses.
#pragma once

#include "dialogs/ClassPopupWnd.h"
#include "media/im/UserManager.h"

class CDerviceManageDlg : public ClassPopupWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"CDERVICEMANAGE_WINDOW"; }
  CDuiString GetSkinFile() override { return g_userManager.GetRole() == 1 ? L"DerviceManager.xml" : L"DerviceManager-s.xml"; }
};
