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

int CHttpDownloadThread::AddTask(const DownloadTask& task) {
  const int n = m_tasks.Push(task);
  Wake();
  return n;
}

void CHttpDownloadThread::Run() {
  while (IsRunning()) {
    DownloadTask task;
    if (m_tasks.Pop(task)) {
      // A failed task is dropped: its own attempts are all the retrying there is.
      const CurlDownloader::Limits limits = m_downloader.GetLimits();
      if (task.maxBytes > 0) {
        CurlDownloader::Limits capped = limits;
        capped.maxBytes = task.maxBytes;
        m_downloader.SetLimits(capped);
      }
      m_downloader.Download(task.url.c_str(), task.path.c_str());
      m_downloader.SetLimits(limits);
    } else {
      SleepFor(kIdlePollMs);  // AddTask wakes it at once
    }
  }
}
