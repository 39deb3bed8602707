#include "platform/win32/WindowHooks.h"

#include "platform/win32/errhandlingapi.h"
#include "platform/win32/processthreadsapi.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace {

struct Hook {
  HHOOK handle = nullptr;
  HOOKPROC proc = nullptr;
  DWORD threadId = 0;  // 0: every thread
};

std::mutex g_mutex;
std::vector<Hook> g_hooks;  // newest first
std::atomic<bool> g_any{false};
std::uintptr_t g_next = 0x20000;

// The hooks that apply to the calling thread, newest first.
std::vector<Hook> ChainForThisThread() {
  const DWORD me = GetCurrentThreadId();
  std::lock_guard lock(g_mutex);
  std::vector<Hook> chain;
  for (const Hook& h : g_hooks)
    if (h.threadId == 0 || h.threadId == me) chain.push_back(h);
  return chain;
}

}  // namespace

HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  if (idHook != WH_CALLWNDPROC || !proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard lock(g_mutex);
  Hook h{reinterpret_cast<HHOOK>(g_next), proc, threadId};
  g_next += 0x10;
  g_hooks.insert(g_hooks.begin(), h);
  g_any = true;
  return h.handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  std::lock_guard lock(g_mutex);
  if (std::erase_if(g_hooks, [&](const Hook& h) { return h.handle == hook; }) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  g_any = !g_hooks.empty();
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  const auto chain = ChainForThisThread();
  auto it = std::find_if(chain.begin(), chain.end(), [&](const Hook& h) { return h.handle == hook; });
  if (it == chain.end() || ++it == chain.end()) return 0;
  return it->proc(code, wParam, lParam);
}

void WindowHooks::RunCallWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool fromThisThread) {
  if (!g_any.load()) return;
  const auto chain = ChainForThisThread();
  if (chain.empty()) return;
  CWPSTRUCT cwp;
  cwp.hwnd = hwnd;
  cwp.message = message;
  cwp.wParam = wParam;
  cwp.lParam = lParam;
  chain.front().proc(HC_ACTION, fromThisThread ? 1 : 0, reinterpret_cast<LPARAM>(&cwp));
}
