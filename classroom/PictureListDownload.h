// Fetches the head pictures the lesson entry queued, one after the other, into the program folder's
// res/. The list is taken out of the window first and fetched with no lock held; a path outside
// res/ is refused.
#pragma once

#include "platform/win32/wintypes.h"

class IClassroomHost;
class PictureFetcher;

class PictureListDownload {
 public:
  static constexpr DWORD kExitCode = 100011;

  // Logs "downlode image failed  -url:%s" for each picture not fetched; the next one follows.
  static void Run(IClassroomHost& host, PictureFetcher& fetcher);
};

DWORD ImageListDownloadThreadProc(IClassroomHost* host);
