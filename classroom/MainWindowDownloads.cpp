// The client's download worker: started with the classroom window; only the update dialog gives it
// work.
#include "app/net/HttpDownloadThread.h"
#include "classroom/CMainWindow.h"

void CMainWindow::StartDownloadThread() {
  if (!g_downloadThread.IsRunning()) g_downloadThread.Start();
}
