// The download worker: takes DownloadTask records from its locked queue one at a time and downloads
// each with the CurlDownloader. The client and the updater each hold one instance.
#pragma once

#include "app/net/CurlDownloader.h"
#include "app/net/DownloadTask.h"
#include "app/LockedQueue.h"
#include "app/Thread.h"

class CHttpDownloadThread : public CThread {
 public:
  CHttpDownloadThread() = default;
  // Ends a running transfer and joins, before the queue and the downloader go.
  ~CHttpDownloadThread() override;

  bool Start() override;
  // Aborts a running transfer and waits for the worker to end.
  void Stop() override;
  void Run() override;

  // Queues the task and wakes an idle worker.
  int AddTask(const DownloadTask& task);
  LockedQueue<DownloadTask>& Tasks() { return m_tasks; }
  // Progress and completion targets are set here by the owner.
  CurlDownloader& Downloader() { return m_downloader; }

  static constexpr DWORD kIdlePollMs = 1000;

 private:
  LockedQueue<DownloadTask> m_tasks;
  CurlDownloader m_downloader;
};

// The client's download worker, started by the main window.
extern CHttpDownloadThread g_downloadThread;
