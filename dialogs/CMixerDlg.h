// The mixer popup above the mixer button: microphone and speaker switches and volumes.
// Stand-in until the dialog itself is built: its window class and skin, created hidden by the
// classroom window, and the members the classroom window uses.
#pragma once

#include "dialogs/ClassPopupWnd.h"
#include "media/im/UserManager.h"

class CMixerDlg : public ClassPopupWnd {
 public:
  // The microphone-on look: the speak-mode buttons and the F2 key act only while it is set.
  bool m_micEnabled = false;

 protected:
  LPCTSTR GetWindowClassName() const override { return L"MIXTER_WINDOW"; }
  CDuiString GetSkinFile() override { return g_userManager.GetRole() == 1 ? L"Mixer.xml" : L"MixerStudent.xml"; }
};
