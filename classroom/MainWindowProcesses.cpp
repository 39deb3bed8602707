// Ending the programs the client started (the picture viewer) by their file name.
#include "classroom/CMainWindow.h"
#include "platform/win32/StartedProcesses.h"

int CMainWindow::KillProcessesByExeName(const wchar_t* exeName) {
  if (!exeName) return -1;
  // Only this client's own children: another user's or program's process of that name is never
  // touched.
  const std::wstring name = exeName;
  bool matched = false;
  for (const StartedProcess& process : StartedProcesses()) {
    if (process.requestedName != name && process.fileName != name) continue;
    matched = true;
    if (!TerminateStartedProcess(process.pid)) return 0;
  }
  return matched ? 1 : 0;
}
