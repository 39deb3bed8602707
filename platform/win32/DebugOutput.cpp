#include "platform/win32/Utf8.h"
#include "platform/win32/synchapi.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// -1: not decided yet; read from the environment on first use.
std::atomic<int> g_enabled{-1};

void Write(const std::string& text) {
  if (!IsDebugOutputEnabled() || text.empty()) return;
  // One write per text, so lines of different threads do not interleave.
  [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
}

}  // namespace

void SetDebugOutputEnabled(bool enabled) { g_enabled.store(enabled ? 1 : 0); }

bool IsDebugOutputEnabled() {
  int state = g_enabled.load();
  if (state < 0) {
    const char* v = std::getenv("VEKO_DEBUG_OUTPUT");
    state = (v && *v && std::strcmp(v, "0") != 0) ? 1 : 0;
    int expected = -1;
    g_enabled.compare_exchange_strong(expected, state);
    state = g_enabled.load();
  }
  return state == 1;
}

void OutputDebugStringW(LPCWSTR text) {
  if (text) Write(Utf8::FromWide(text));
}

void OutputDebugStringA(LPCSTR text) {
  if (text) Write(text);
}
