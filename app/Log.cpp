#include "app/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <cwchar>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "app/ProgramFolder.h"
#include "platform/win32/PathUtil.h"
#include "platform/win32/Utf8.h"

namespace {

std::mutex g_logLock;
std::wstring g_startStamp;  // guarded by g_logLock
std::atomic<LogClock> g_clock{nullptr};

// One clock reading gives both the calendar fields and the milliseconds, so they always agree.
struct Stamp {
  std::tm local{};
  int milliseconds = 0;
};

Stamp Now() {
  LogClock clock = g_clock.load();
  auto now = clock ? clock() : std::chrono::system_clock::now();
  auto ms = std::chrono::floor<std::chrono::milliseconds>(now.time_since_epoch()).count();
  auto seconds = std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
  Stamp s;
  std::time_t t = static_cast<std::time_t>(seconds);
  ::localtime_r(&t, &s.local);
  s.milliseconds = static_cast<int>(ms - seconds * 1000);
  return s;
}

std::wstring Format(const wchar_t* format, const std::tm& local) {
  wchar_t buf[64];
  std::size_t n = std::wcsftime(buf, 64, format, &local);
  return std::wstring(buf, n);
}

void MakeLogFileNameLocked(std::wstring& path, const std::wstring& dayFolder, const std::tm& local) {
  if (g_startStamp.empty()) g_startStamp = Format(L"%H%M%S", local);
  path = dayFolder + L"/1_LogFile" + Format(L"%Y%m%d", local) + g_startStamp + L".txt";
}

bool AppendToFile(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  std::size_t done = 0;
  // One write carries the whole line; the loop only finishes a write the kernel cut short.
  while (ok && done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  ok = ::close(fd) == 0 && ok;
  return ok;
}

}  // namespace

void MakeLogFileName(std::wstring& path, const std::wstring& dayFolder) {
  Stamp now = Now();
  std::lock_guard<std::mutex> lock(g_logLock);
  MakeLogFileNameLocked(path, dayFolder, now.local);
}

int WriteLog(const wchar_t* text, int flag) {
  std::lock_guard<std::mutex> lock(g_logLock);
  Stamp now = Now();

  std::wstring dayFolder = PathUtil::Join(GetExeDirectory(), L"log/" + Format(L"%Y%m%d", now.local));
  std::error_code ignored;
  std::filesystem::create_directories(PathUtil::ToNative(dayFolder), ignored);
  std::wstring path;
  MakeLogFileNameLocked(path, dayFolder, now.local);

  wchar_t ms[8];
  std::swprintf(ms, 8, L":%03d]", now.milliseconds);
  std::wstring line = L"[" + Format(L"%Y-%m-%d %H:%M:%S", now.local) + ms + L"\t";
  if (text) line += text;
  if (flag == 1) line += L"\r\n";

  return AppendToFile(PathUtil::ToNative(path), Utf8::FromWide(line)) ? 1 : 0;
}

void SetLogClockForTesting(LogClock clock) { g_clock.store(clock); }

void ResetLogStartStampForTesting() {
  std::lock_guard<std::mutex> lock(g_logLock);
  g_startStamp.clear();
}
