/*
 * Works through one batch of queued pictures on a worker thread: the thread procedure builds the
 * fetcher, and Run resolves each path and fetches to it.
 */
#include "classroom/PictureListDownload.h"

#include "app/Log.h"
#include "classroom/IClassroomHost.h"
#include "classroom/PictureFetcher.h"
#include "platform/im/TIMManager.h"
#include "platform/win32/CString.h"
#include "platform/win32/Utf8.h"

void PictureListDownload::Run(IClassroomHost& host, PictureFetcher& fetcher) {
  // Pictures queued after this call are not part of this run.
  const PictureDownloads downloads = host.TakePictureDownloads();
  for (const auto& [url, path] : downloads) {
    const std::string target = ResolveResPath(Utf8::FromWide(path));
    // A refused path ends in the same log line, without a request for its URL.
    if (target.empty() || !fetcher.Fetch(Utf8::FromWide(url), target)) {
      CString line;
      line.Format(L"downlode image failed  -url:%s", url.c_str());
      WriteLog(line, 1);
    }
  }
}

DWORD ImageListDownloadThreadProc(IClassroomHost* host) {
  if (!host) return PictureListDownload::kExitCode;
  PictureFetcher fetcher(TIMManager::get().GetPictureFolder());
  PictureListDownload::Run(*host, fetcher);
  return PictureListDownload::kExitCode;
}
