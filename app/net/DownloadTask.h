// One queued download: fixed narrow fields, copied whole into and out of the download queue.
#pragma once

#include <cstring>
#include <string_view>

#include "platform/win32/wintypes.h"

struct DownloadTask {
  char url[MAX_PATH] = {};
  char path[MAX_PATH] = {};

  // Copies at most MAX_PATH - 1 bytes of each text and keeps the terminating zero.
  static DownloadTask Make(std::string_view url, std::string_view path) {
    DownloadTask task;
    CopyField(task.url, url);
    CopyField(task.path, path);
    return task;
  }

 private:
  static void CopyField(char (&field)[MAX_PATH], std::string_view text) {
    std::size_t n = text.size() < MAX_PATH - 1 ? text.size() : MAX_PATH - 1;
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
  }
};
