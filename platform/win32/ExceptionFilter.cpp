#include "platform/win32/ExceptionFilter.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// Big enough for the dump writer's frames after a stack overflow.
constexpr std::size_t kAltStackSize = 256 * 1024;

std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> g_filter{nullptr};
// The thread that runs the filter; 0 while none does.
std::atomic<pid_t> g_filterThread{0};

void EndWithDefaultOutcome(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  // Still blocked in this handler: delivered when the handler returns. A real fault re-executes
  // and ends the process the same way.
  raise(sig);
}

void OnFatalSignal(int sig, siginfo_t* info, void* context) {
  pid_t self = static_cast<pid_t>(syscall(SYS_gettid));
  pid_t expected = 0;
  if (!g_filterThread.compare_exchange_strong(expected, self)) {
    // A fault inside the filter ends the process at once; another thread waits for the first
    // crash to end it, so that the dump is written whole.
    if (expected == self) {
      EndWithDefaultOutcome(sig);
      return;
    }
    for (;;) {
      timespec second{1, 0};
      nanosleep(&second, nullptr);
    }
  }
  LPTOP_LEVEL_EXCEPTION_FILTER filter = g_filter.load();
  if (filter) {
    EXCEPTION_RECORD record;
    record.ExceptionCode = ExceptionCodeForSignal(sig, info ? info->si_code : 0);
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    record.ExceptionAddress = uc ? reinterpret_cast<PVOID>(uc->uc_mcontext.gregs[REG_RIP]) : nullptr;
#elif defined(__aarch64__)
    record.ExceptionAddress = uc ? reinterpret_cast<PVOID>(uc->uc_mcontext.pc) : nullptr;
#endif
    if (info && (sig == SIGSEGV || sig == SIGBUS)) {
      record.NumberParameters = 2;
      record.ExceptionInformation[1] = reinterpret_cast<ULONG_PTR>(info->si_addr);
    }
    CONTEXT ctx;
    ctx.signalNumber = sig;
    ctx.signalInfo = info;
    ctx.userContext = uc;
    EXCEPTION_POINTERS pointers{&record, &ctx};
    filter(&pointers);
  }
  EndWithDefaultOutcome(sig);
}

// A thread's own alternate stack, given back when the thread ends.
struct AlternateStack {
  void* memory = nullptr;
  ~AlternateStack() {
    if (!memory) return;
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    std::free(memory);
  }
};
thread_local AlternateStack t_alternateStack;

}  // namespace

void UseAlternateSignalStack() {
  if (t_alternateStack.memory) return;
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) && current.ss_size >= kAltStackSize)
    return;  // someone else's, large enough
  void* memory = std::malloc(kAltStackSize);
  if (!memory) return;
  stack_t stack{};
  stack.ss_sp = memory;
  stack.ss_size = kAltStackSize;
  if (sigaltstack(&stack, nullptr) == 0)
    t_alternateStack.memory = memory;
  else
    std::free(memory);
}

DWORD ExceptionCodeForSignal(int signalNumber, int signalCode) {
  switch (signalNumber) {
    case SIGSEGV: return EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS: return EXCEPTION_IN_PAGE_ERROR;
    case SIGILL: return EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGFPE: return signalCode == FPE_INTDIV ? EXCEPTION_INT_DIVIDE_BY_ZERO : EXCEPTION_FLT_INVALID_OPERATION;
    case SIGABRT: return STATUS_FATAL_APP_EXIT;
    default: return 0;
  }
}

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
  LPTOP_LEVEL_EXCEPTION_FILTER previous = g_filter.exchange(filter);
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  if (filter) {
    UseAlternateSignalStack();
    action.sa_sigaction = &OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // The other fatal signals wait while the filter runs.
    for (int sig : kSignals) sigaddset(&action.sa_mask, sig);
  } else {
    action.sa_handler = SIG_DFL;
  }
  for (int sig : kSignals) sigaction(sig, &action, nullptr);
  return previous;
}
