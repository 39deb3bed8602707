// The client's download worker: started with the classroom window, which it closes once a file is
// in place; the update dialog gets its progress and gives it work.
#include "classroom/CMainWindow.h"
#include "media/ClientDownloads.h"

void CMainWindow::StartDownloadThread() { ClientDownloads::Start(m_hWnd, m_classUpdateDlg.GetHWND()); }
