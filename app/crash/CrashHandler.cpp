#include "app/crash/CrashHandler.h"

#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "app/crash/CrashDumpWriter.h"
#include "app/Globals.h"
#include "app/ProgramFolder.h"
#include "app/ProgramVersion.h"
#include "app/net/PublicIp.h"
#include "app/text/TextConversions.h"

namespace {

constexpr std::size_t kPathRoom = 4096;

// Filled before the filter is installed; only read inside the signal handler.
char g_dumpFolder[kPathRoom] = {};
char g_reporterPath[kPathRoom] = {};
char g_version[64] = {};

void CopyText(char* out, std::size_t size, const std::string& text) {
  std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// GetTickCount's value, read in a way that is safe inside a signal handler.
DWORD TickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<DWORD>(static_cast<unsigned long long>(now.tv_sec) * 1000ULL +
                            static_cast<unsigned long long>(now.tv_nsec) / 1000000ULL);
}

void StartReporter(const char* dumpPath) {
  pid_t pid = _Fork();
  if (pid != 0) return;
  // The child inherits the handler's blocked signals; the reporter must not.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  char* argv[] = {g_reporterPath, const_cast<char*>(dumpPath), nullptr};
  execve(g_reporterPath, argv, environ);
  _exit(127);
}

}  // namespace

void InstallCrashFilter() {
  std::string folder = NarrowString(GetExeDirectory());
  std::string logFolder = folder + "log/";
  ::mkdir(logFolder.c_str(), 0755);
  CopyText(g_dumpFolder, sizeof g_dumpFolder, logFolder);
  CopyText(g_reporterPath, sizeof g_reporterPath, folder + "CrashReporter");
  CopyText(g_version, sizeof g_version, CStringToAnsi(GetProgramVersion()));
  CrashDumpWriter::Prepare();
  PublicIp::StartLookup();
  SetUnhandledExceptionFilter(&CrashFilter);
}

LONG CrashFilter(EXCEPTION_POINTERS* pointers) {
  char dumpPath[kPathRoom + 128];
  if (!CrashDumpWriter::FormatDumpPath(dumpPath, sizeof dumpPath, g_dumpFolder, g_version, PublicIp::Cached(),
                                       TickCount()))
    return EXCEPTION_EXECUTE_HANDLER;
  // No reporter for a dump that is not there, nor while the classroom is shutting down.
  if (CrashDumpWriter::Write(dumpPath, pointers, g_version) && !g_quitRequested.load()) StartReporter(dumpPath);
  return EXCEPTION_EXECUTE_HANDLER;
}
