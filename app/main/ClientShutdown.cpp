/*
 * Detaches the main window from timers and globals, then stops the workers, and destroys the
 * window only once they have all ended.
 */
#include "app/main/ClientShutdown.h"

#include "app/Globals.h"
#include "app/Log.h"
#include "app/net/HttpDownloadThread.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomThreads.h"
#include "media/im/MessageManager.h"

bool ShutDownClient(std::unique_ptr<CMainWindow>& window, std::chrono::milliseconds joinDeadline) {
  if (window) window->KillAllTimers();
  g_mainWindow = nullptr;
  g_messageManager.SetMainWindowHandle(nullptr);
  g_quitRequested = true;
  // Waits while answering what the workers still send to this thread's windows.
  const bool joined = g_classroomThreads.StopAll(joinDeadline);
  if (g_downloadThread.IsRunning()) g_downloadThread.Stop();
  if (!joined) {
    WriteLog(L"Shutdown: a classroom worker did not end; the process ends without its teardown", 1);
    // The window stays with the caller, since a worker still running may yet use it.
    return false;
  }
  window.reset();
  return true;
}
