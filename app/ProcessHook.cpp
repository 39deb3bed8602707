#include "app/ProcessHook.h"

#include <cwchar>

#include "platform/win32/processthreadsapi.h"

bool CreateProcessHook(const wchar_t* commandLine) {
  return commandLine && std::wcsstr(commandLine, L"echo NOT SANDBOXED") != nullptr;
}

void InstallCreateProcessHook() { SetProcessCreationFilter(&CreateProcessHook); }

void RemoveCreateProcessHook() {
  if (GetProcessCreationFilter() == &CreateProcessHook) SetProcessCreationFilter(nullptr);
}
