#include "app/net/HttpDownloadThread.h"

CHttpDownloadThread::~CHttpDownloadThread() { Stop(); }

bool CHttpDownloadThread::Start() {
  m_downloader.ResetAbort();
  return CThread::Start();
}

void CHttpDownloadThread::Stop() {
  m_downloader.Abort();
  CThread::Stop();
}

void CHttpDownloadThread::Run() {
  while (IsRunning()) {
    DownloadTask task;
    if (m_tasks.Pop(task)) {
      // A failed task is dropped: its own attempts are all the retrying there is.
      m_downloader.Download(task.url, task.path);
      SleepFor(kPauseAfterTaskMs);
    } else {
      SleepFor(kIdlePollMs);
    }
  }
}
