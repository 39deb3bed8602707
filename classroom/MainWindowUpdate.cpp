// The update check of the system menu.
#include "classroom/CMainWindow.h"
#include "classroom/WindowMessages.h"

void CMainWindow::OnMenuUpdate() {
  m_classUpdateDlg.ShowBlocking();
  ::SendMessageW(m_classUpdateDlg.GetHWND(), WM_CLASS_CHECK_UPDATE, 0, 0);
}
