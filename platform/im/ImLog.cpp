/*
 * Appends time-stamped lines to imsdk.log in a chosen folder, or to stderr while no folder is set
 * or the file cannot be opened. SetFolder only stores the path; Write opens and closes the file
 * for each line, so a new folder applies from the next line.
 */
#include "platform/im/ImLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/im/ImSettings.h"

namespace veko::im {

// A relative folder is taken from the program's folder, not the working directory. An empty one
// switches back to stderr. A folder that cannot be created raises no error here.
void ImLog::SetFolder(const std::string& folder) {
  std::string path;
  if (!folder.empty()) {
    std::filesystem::path dir(folder);
    if (dir.is_relative()) dir = std::filesystem::path(ImSettings::ProgramFolder()) / dir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    path = (dir / "imsdk.log").lexically_normal().string();
  }
  std::lock_guard lock(mutex_);
  file_ = std::move(path);
}

std::string ImLog::File() const {
  std::lock_guard lock(mutex_);
  return file_;
}

void ImLog::Write(const std::string& line) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const int ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[40];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  char prefix[64];
  // Milliseconds are padded to three digits, so 7 becomes 007.
  std::snprintf(prefix, sizeof prefix, "[%s.%03d] ", stamp, ms);
  const std::string text = prefix + line + "\n";
  std::lock_guard lock(mutex_);
  if (file_.empty()) {
    std::fputs(text.c_str(), stderr);
    return;
  }
  // One write per line to an append-only file: lines of several threads never mix.
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::fputs(text.c_str(), stderr);
    return;
  }
  [[maybe_unused]] const ssize_t n = ::write(fd, text.data(), text.size());
  ::close(fd);
}

}  // namespace veko::im
