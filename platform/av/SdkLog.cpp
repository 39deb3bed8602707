/*
 * Formats a message, puts the local time in front and appends it to the log file, which is opened
 * and closed on every call. When the file cannot be opened, the line is dropped silently.
 */
#include "platform/av/SdkLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/av/AvSettings.h"

namespace av::detail {

void SdkLog::Write(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  // Longer messages are cut to 511 characters, which leaves room in line for the time stamp and
  // the newline.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);

  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  char line[600];
  const int n = std::snprintf(line, sizeof line, "[%04d-%02d-%02d %02d:%02d:%02d.%03ld] %s\n", local.tm_year + 1900,
                              local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                              now.tv_nsec / 1000000, text);
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  // The folder name is joined without a separator, so ProgramFolder() has to end in a slash.
  const std::string folder = AvSettings::ProgramFolder() + "log";
  ::mkdir(folder.c_str(), 0755);
  const int fd = ::open((folder + "/qavsdk.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  // snprintf returns the untruncated length, hence the cap.
  const ssize_t written = ::write(fd, line, static_cast<std::size_t>(std::min<int>(n, sizeof line - 1)));
  (void)written;
  ::close(fd);
}

}  // namespace av::detail
