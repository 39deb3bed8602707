// The processes this program started (CreateProcessW/A, ShellExecuteW) that have not been reaped
// yet: a program ends only its own children by name, never anybody else's processes.
//
// Thread rules: any thread. An entry stays until its process is reaped, and the reaper forgets it
// before it reaps, so a recorded pid is never one the system has given to another process.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/wintypes.h"

struct StartedProcess {
  DWORD pid = 0;
  std::wstring requestedName;  // the file name the caller started ("VekoImageView.exe")
  std::wstring fileName;       // the file name that runs ("VekoImageView")
};

// Called by the process start once the child exists, and by its reaper before it reaps it.
void RecordStartedProcess(DWORD pid, const std::wstring& requestedProgram, const std::string& nativeProgram);
void ForgetStartedProcess(DWORD pid);

// The started processes still recorded, in start order.
std::vector<StartedProcess> StartedProcesses();

// Ends a recorded process as TerminateProcess does; false when pid is not (or no longer) recorded
// or the signal fails.
bool TerminateStartedProcess(DWORD pid);
