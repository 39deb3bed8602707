// Starting programs: CreateProcessW/A and ShellExecuteW over posix_spawn (no shell), with the
// process-creation filter in front.
#include "platform/win32/KernelObject.h"
#include "platform/win32/PathUtil.h"
#include "platform/win32/ProgramPath.h"
#include "platform/win32/StartedProcesses.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/processthreadsapi.h"
#include "platform/win32/synchapi.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <thread>

extern char** environ;

namespace {

std::atomic<ProcessCreationFilter> g_filter{nullptr};

constexpr DWORD kCreateUnicodeEnvironment = 0x00000400;

bool Swallowed(const wchar_t* commandLine) {
  ProcessCreationFilter filter = g_filter.load();
  return filter && commandLine && filter(commandLine);
}

// A swallowed start reports success with no process: the caller must not find stale handles.
BOOL SwallowedStart(LPPROCESS_INFORMATION processInformation) {
  if (processInformation) *processInformation = {};
  return TRUE;
}

std::vector<std::string> EnvironmentBlock(LPVOID environment, bool unicode) {
  std::vector<std::string> out;
  if (unicode) {
    for (auto* p = static_cast<const wchar_t*>(environment); *p; p += std::wcslen(p) + 1)
      out.push_back(Utf8::FromWide(p));
  } else {
    for (auto* p = static_cast<const char*>(environment); *p; p += std::strlen(p) + 1) out.emplace_back(p);
  }
  return out;
}

// Starts program with args; the process handle is waitable and its exit code kept.
BOOL Spawn(const std::string& program, const std::vector<std::wstring>& args, const std::wstring& directory,
           const std::vector<std::string>* environment, PROCESS_INFORMATION* info) {
  std::vector<std::string> argStrings;
  argStrings.push_back(program);
  for (size_t i = 1; i < args.size(); ++i) argStrings.push_back(Utf8::FromWide(args[i]));
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings = environment ? *environment : std::vector<std::string>{};
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string dir = directory.empty() ? std::string() : PathUtil::ToNative(directory);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environment ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    SetLastError(rc == ENOENT ? ERROR_FILE_NOT_FOUND : rc == EACCES ? ERROR_ACCESS_DENIED : ERROR_BAD_FORMAT);
    return FALSE;
  }
  auto process = std::make_shared<KernelObject>(KernelObject::Kind::Process);
  process->id = static_cast<DWORD>(pid);
  RecordStartedProcess(process->id, args.empty() ? std::wstring() : args.front(), program);
  // Reaps the child so no zombie stays behind, and signals the handle. The record goes while the
  // child is still a zombie, so its pid cannot meanwhile name somebody else's process.
  std::thread([process, pid] {
    siginfo_t exited{};
    while (waitid(P_PID, static_cast<id_t>(pid), &exited, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    ForgetStartedProcess(static_cast<DWORD>(pid));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    process->SetExitCode(WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status))
                                           : 128u + static_cast<DWORD>(WTERMSIG(status)));
    process->Signal();
  }).detach();
  HANDLE processHandle = KernelObject::Register(process);
  if (info) {
    info->hProcess = processHandle;
    info->hThread = KernelObject::Register(std::make_shared<KernelObject>(KernelObject::Kind::Event, true, false));
    info->dwProcessId = static_cast<DWORD>(pid);
    info->dwThreadId = static_cast<DWORD>(pid);
  } else {
    CloseHandle(processHandle);
  }
  return TRUE;
}

BOOL Start(const std::wstring& applicationName, const std::wstring& commandLine, DWORD flags, LPVOID environment,
           const std::wstring& directory, PROCESS_INFORMATION* info) {
  if (flags & CREATE_SUSPENDED) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<std::wstring> args = ProgramPath::SplitCommandLine(commandLine);
  const std::wstring programName = !applicationName.empty() ? applicationName : args.empty() ? L"" : args.front();
  if (programName.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (args.empty()) args.push_back(programName);
  const std::string program = ProgramPath::FindProgram(programName);
  if (program.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  std::vector<std::string> env;
  if (environment) env = EnvironmentBlock(environment, (flags & kCreateUnicodeEnvironment) != 0);
  return Spawn(program, args, directory, environment ? &env : nullptr, info);
}

}  // namespace

void SetProcessCreationFilter(ProcessCreationFilter filter) { g_filter.store(filter); }
ProcessCreationFilter GetProcessCreationFilter() { return g_filter.load(); }

BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, SECURITY_ATTRIBUTES*, SECURITY_ATTRIBUTES*, BOOL,
                    DWORD creationFlags, LPVOID environment, LPCWSTR currentDirectory, LPSTARTUPINFOW,
                    LPPROCESS_INFORMATION processInformation) {
  if (Swallowed(commandLine)) return SwallowedStart(processInformation);
  return Start(applicationName ? applicationName : L"", commandLine ? commandLine : L"", creationFlags, environment,
               currentDirectory ? currentDirectory : L"", processInformation);
}

BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, SECURITY_ATTRIBUTES*, SECURITY_ATTRIBUTES*, BOOL,
                    DWORD creationFlags, LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFOA,
                    LPPROCESS_INFORMATION processInformation) {
  const std::wstring wideCommand = commandLine ? Utf8::ToWide(commandLine) : L"";
  if (commandLine && Swallowed(wideCommand.c_str())) return SwallowedStart(processInformation);
  return Start(applicationName ? Utf8::ToWide(applicationName) : L"", wideCommand,
               creationFlags & ~kCreateUnicodeEnvironment, environment,
               currentDirectory ? Utf8::ToWide(currentDirectory) : L"", processInformation);
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
  auto o = KernelObject::Find(process);
  if (!o || o->GetKind() != KernelObject::Kind::Process || !exitCode) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *exitCode = o->ExitCode();
  return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT) {
  auto o = KernelObject::Find(process);
  if (!o || o->GetKind() != KernelObject::Kind::Process) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (o->IsSignalled()) return TRUE;
  return kill(static_cast<pid_t>(o->id), SIGKILL) == 0 ? TRUE : FALSE;
}

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int) {
  auto result = [](int code) { return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(code)); };
  if (verb && *verb) {
    std::wstring v = verb;
    for (auto& c : v) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    if (v != L"open" && v != L"runas") return result(SE_ERR_NOASSOC);
  }
  if (!file || !*file) return result(SE_ERR_FNF);
  std::wstring commandLine = ProgramPath::QuoteArgument(file);
  if (parameters && *parameters) commandLine += L" " + std::wstring(parameters);
  if (Swallowed(commandLine.c_str())) return result(33);
  const std::wstring dir = directory ? directory : L"";
  if (ProgramPath::FindProgram(file).empty()) return result(ProgramPath::Exists(file) ? SE_ERR_NOASSOC : SE_ERR_FNF);
  PROCESS_INFORMATION info;
  if (!Start(file, commandLine, 0, nullptr, dir, &info))
    return result(GetLastError() == ERROR_ACCESS_DENIED ? SE_ERR_ACCESSDENIED : SE_ERR_FNF);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  return result(33);
}
