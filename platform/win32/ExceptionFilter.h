// SetUnhandledExceptionFilter over POSIX signals: SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT are
// caught on an alternate stack and handed to the filter as an exception record. Whatever the filter
// answers, the process then ends with the signal's usual outcome. The filter runs inside a signal
// handler: it may use async-signal-safe calls only.
#pragma once

#include <signal.h>
#include <ucontext.h>

#include "platform/win32/wintypes.h"

constexpr DWORD EXCEPTION_ACCESS_VIOLATION = 0xC0000005;
constexpr DWORD EXCEPTION_IN_PAGE_ERROR = 0xC0000006;
constexpr DWORD EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D;
constexpr DWORD EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094;
constexpr DWORD EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090;
constexpr DWORD STATUS_FATAL_APP_EXIT = 0x40000015;

constexpr LONG EXCEPTION_EXECUTE_HANDLER = 1;
constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;

constexpr DWORD EXCEPTION_MAXIMUM_PARAMETERS = 15;

struct EXCEPTION_RECORD {
  DWORD ExceptionCode = 0;
  DWORD ExceptionFlags = 0;
  EXCEPTION_RECORD* ExceptionRecord = nullptr;
  PVOID ExceptionAddress = nullptr;  // the faulting instruction
  DWORD NumberParameters = 0;
  ULONG_PTR ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS] = {};  // [1] = the faulting data address
};

// The processor state is the signal's own.
struct CONTEXT {
  int signalNumber = 0;
  const siginfo_t* signalInfo = nullptr;
  const ucontext_t* userContext = nullptr;
};

struct EXCEPTION_POINTERS {
  EXCEPTION_RECORD* ExceptionRecord = nullptr;
  CONTEXT* ContextRecord = nullptr;
};
using PEXCEPTION_POINTERS = EXCEPTION_POINTERS*;
using LPTOP_LEVEL_EXCEPTION_FILTER = LONG (*)(EXCEPTION_POINTERS*);

// Installs filter for the whole process and returns the previous one; null restores the default
// signal dispositions. The alternate stack is set up for the calling thread.
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

// Gives the calling thread an alternate signal stack (freed when the thread ends), so that a stack
// overflow on it still reaches the filter. Every thread our layers start calls it first.
void UseAlternateSignalStack();

// The exception code that stands for a signal (0 for other signals).
DWORD ExceptionCodeForSignal(int signalNumber, int signalCode);
