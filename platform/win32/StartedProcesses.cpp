#include "platform/win32/StartedProcesses.h"

#include <signal.h>

#include <algorithm>
#include <mutex>

#include "platform/win32/Utf8.h"

namespace {

// Never destroyed: the detached reaper threads may still forget a child while the process exits.
std::mutex& Lock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::vector<StartedProcess>& Table() {
  static auto* table = new std::vector<StartedProcess>;
  return *table;
}

std::wstring FileNameOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

void RecordStartedProcess(DWORD pid, const std::wstring& requestedProgram, const std::string& nativeProgram) {
  std::lock_guard<std::mutex> guard(Lock());
  Table().push_back(StartedProcess{pid, FileNameOf(requestedProgram), FileNameOf(Utf8::ToWide(nativeProgram))});
}

void ForgetStartedProcess(DWORD pid) {
  std::lock_guard<std::mutex> guard(Lock());
  auto& table = Table();
  table.erase(std::remove_if(table.begin(), table.end(), [pid](const StartedProcess& p) { return p.pid == pid; }),
              table.end());
}

std::vector<StartedProcess> StartedProcesses() {
  std::lock_guard<std::mutex> guard(Lock());
  return Table();
}

bool TerminateStartedProcess(DWORD pid) {
  // Under the lock the process is still unreaped (running or a zombie), so the pid is still ours.
  std::lock_guard<std::mutex> guard(Lock());
  const auto& table = Table();
  if (std::none_of(table.begin(), table.end(), [pid](const StartedProcess& p) { return p.pid == pid; })) return false;
  return kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}
