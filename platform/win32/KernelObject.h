// Waitable objects behind HANDLE values: events, threads and child processes. Handles are numbers
// that are never reused; CloseHandle drops the handle, the object lives while someone uses it.
#pragma once

#include "platform/win32/wintypes.h"

#include <atomic>
#include <memory>
#include <vector>

class KernelObject {
 public:
  enum class Kind { Event, Thread, Process };

  explicit KernelObject(Kind kind, bool manualReset = true, bool signalled = false);
  virtual ~KernelObject() = default;
  KernelObject(const KernelObject&) = delete;
  KernelObject& operator=(const KernelObject&) = delete;

  static HANDLE Register(std::shared_ptr<KernelObject> object);
  static std::shared_ptr<KernelObject> Find(HANDLE handle);
  static bool Close(HANDLE handle);
  // The objects of count handles, in order; false (ERROR_INVALID_HANDLE set) when one is unknown.
  static bool FindEach(const HANDLE* handles, DWORD count, std::vector<std::shared_ptr<KernelObject>>* objects);
  // WAIT_OBJECT_0 + index, WAIT_TIMEOUT or WAIT_FAILED; all objects when waitAll is set.
  static DWORD WaitFor(const std::vector<std::shared_ptr<KernelObject>>& objects, bool waitAll, DWORD timeoutMs);

  Kind GetKind() const { return kind_; }
  void Signal();
  void Reset();
  bool IsSignalled() const;

  // Threads and processes: the exit code, STILL_ACTIVE while running.
  void SetExitCode(DWORD code);
  DWORD ExitCode() const;

  std::atomic<int> priority{0};  // threads
  DWORD id = 0;  // thread id or process id; set before the handle is published

 private:
  bool TakeLocked();  // an auto-reset event resets when a wait takes it

  const Kind kind_;
  const bool manualReset_;
  bool signalled_;
  DWORD exitCode_ = 259;  // STILL_ACTIVE
};
