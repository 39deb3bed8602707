/*
 * Wires the global download worker to the client's windows and the lesson's state. Start sets the
 * targets before it starts the worker, so a download that finishes at once still reaches the main
 * window.
 */
#include "media/ClientDownloads.h"

#include "app/net/HttpDownloadThread.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"
#include "platform/win32/winuser.h"

namespace ClientDownloads {

bool Start(HWND mainWindow, HWND updateDialog) {
  CurlDownloader& downloader = g_downloadThread.Downloader();
  SetUpdateDialog(updateDialog);
  downloader.SetCompletionTarget(mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
  downloader.SetFinishedAction([] { g_userManager.SetDownloadFinished(true); });
  return g_downloadThread.Start();
}

void SetUpdateDialog(HWND updateDialog) {
  g_downloadThread.Downloader().SetProgressTarget(updateDialog, WM_CLASS_UPDATE_PROGRESS);
}

}  // namespace ClientDownloads
