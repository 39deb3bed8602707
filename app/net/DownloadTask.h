// One queued download, copied whole into and out of the download queue.
#pragma once

#include <string>
#include <string_view>

struct DownloadTask {
  std::string url;
  std::string path;

  // Keeps both texts whole: a long target is never cut into another file's name.
  static DownloadTask Make(std::string_view url, std::string_view path) {
    return DownloadTask{std::string(url), std::string(path)};
  }
};
