#include "app/main/ShutdownWatchdog.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/Log.h"
#include "classroom/ClassroomThreads.h"

ShutdownWatchdog::ShutdownWatchdog(std::chrono::milliseconds limit, Expiry onExpiry)
    : m_thread([this, limit, onExpiry = std::move(onExpiry)] {
        std::unique_lock<std::mutex> lock(m_lock);
        if (m_disarmed.wait_for(lock, limit, [this] { return m_done; })) return;
        lock.unlock();
        onExpiry();
      }) {}

ShutdownWatchdog::~ShutdownWatchdog() {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_done = true;
  }
  m_disarmed.notify_all();
  m_thread.join();
}

void ShutdownWatchdog::DefaultExpiry() {
  std::wstring line = L"Shutdown did not finish in time; still running:";
  for (const std::string& name : g_classroomThreads.Running()) line += L" " + std::wstring(name.begin(), name.end());
  WriteLog(line.c_str(), 1);
  std::fprintf(stderr, "VekoLiveClient: shutdown did not finish in time, exit %d\n", kExitCode);
  _exit(kExitCode);
}
