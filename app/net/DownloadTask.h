// One queued download, copied whole into and out of the download queue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct DownloadTask {
  std::string url;
  std::string path;
  // A size cap of this task alone (the updater's signature); 0 keeps the downloader's own.
  std::int64_t maxBytes = 0;

  // Keeps both texts whole: a long target is never cut into another file's name.
  static DownloadTask Make(std::string_view url, std::string_view path) {
    return DownloadTask{std::string(url), std::string(path), 0};
  }
};
