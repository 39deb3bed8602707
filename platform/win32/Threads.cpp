/*
 * Maps the Win32 thread calls onto std::thread and KernelObject. CreateThread starts a detached
 * thread that leaves its exit code and completion in a shared object, and the later calls find
 * that object through its handle. The current thread is named by a fixed pseudo handle that
 * bypasses the lookup in the priority calls.
 */
#include "platform/win32/KernelObject.h"
#include "platform/win32/ThreadQueue.h"
#include "platform/win32/synchapi.h"
#include "platform/win32/ExceptionFilter.h"

#include <unistd.h>

#include <future>
#include <system_error>
#include <thread>

namespace {

const HANDLE kCurrentThread = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2));
thread_local int t_priority = THREAD_PRIORITY_NORMAL;

}  // namespace

DWORD GetCurrentThreadId() { return ThreadQueue::CurrentThreadId(); }
DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
HANDLE GetCurrentThread() { return kCurrentThread; }

HANDLE CreateThread(SECURITY_ATTRIBUTES*, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                    LPDWORD threadId) {
  // A suspended start is refused, since std::thread runs its function at once.
  if (!start || (flags & CREATE_SUSPENDED)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto object = std::make_shared<KernelObject>(KernelObject::Kind::Thread);
  std::promise<DWORD> started;
  auto id = started.get_future();
  try {
    std::thread([object, start, parameter, &started] {
      UseAlternateSignalStack();
      started.set_value(GetCurrentThreadId());
      const DWORD code = start(parameter);
      // The code is stored before the signal, so a waiter that wakes reads the final value.
      object->SetExitCode(code);
      object->Signal();
    }).detach();
  } catch (const std::system_error&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Blocks until the new thread has published its id, so the id is known before the handle is
  // returned.
  object->id = id.get();
  if (threadId) *threadId = object->id;
  return KernelObject::Register(object);
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
  auto o = KernelObject::Find(thread);
  if (!o || o->GetKind() != KernelObject::Kind::Thread || !exitCode) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *exitCode = o->ExitCode();
  return TRUE;
}

// The priority is only recorded, per thread for the pseudo handle and in the object otherwise.
BOOL SetThreadPriority(HANDLE thread, int priority) {
  if (thread == kCurrentThread) {
    t_priority = priority;
    return TRUE;
  }
  auto o = KernelObject::Find(thread);
  if (!o || o->GetKind() != KernelObject::Kind::Thread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  o->priority = priority;
  return TRUE;
}

int GetThreadPriority(HANDLE thread) {
  if (thread == kCurrentThread) return t_priority;
  auto o = KernelObject::Find(thread);
  if (!o || o->GetKind() != KernelObject::Kind::Thread) return THREAD_PRIORITY_ERROR_RETURN;
  return o->priority;
}
