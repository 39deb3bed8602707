#include "platform/win32/WindowState.h"

#include "platform/win32/WindowBackend.h"
#include "platform/win32/WindowTable.h"

#include <array>
#include <atomic>
#include <map>
#include <mutex>

namespace {

std::atomic<HWND> g_focus{nullptr};
std::atomic<HWND> g_active{nullptr};
std::atomic<HWND> g_foreground{nullptr};
std::atomic<HWND> g_capture{nullptr};
std::array<std::atomic<std::uint8_t>, 256> g_keys{};  // bit 0: down, bit 1: toggled

struct HotKey {
  UINT modifiers = 0;
  UINT vk = 0;
};
std::mutex g_hotKeyMutex;
std::map<std::pair<HWND, int>, HotKey> g_hotKeys;

bool IsSelfOrDescendant(HWND ancestor, HWND hwnd) {
  if (!hwnd) return false;
  if (hwnd == ancestor) return true;
  auto& table = WindowTable::Instance();
  std::lock_guard lock(table.Mutex());
  return table.IsDescendantLocked(ancestor, hwnd);
}

}  // namespace

std::vector<MONITORINFO> WindowState::Monitors() {
  if (WindowBackend* b = GetWindowBackend()) {
    auto list = b->Monitors();
    if (!list.empty()) return list;
  }
  MONITORINFO m;
  m.rcMonitor = RECT{0, 0, 1920, 1080};
  m.rcWork = m.rcMonitor;
  m.dwFlags = MONITORINFOF_PRIMARY;
  return {m};
}

RECT WindowState::PrimaryWorkArea() { return Monitors().front().rcWork; }

void WindowState::Forget(HWND hwnd) {
  for (auto* slot : {&g_focus, &g_active, &g_foreground, &g_capture}) {
    HWND current = slot->load();
    if (IsSelfOrDescendant(hwnd, current)) slot->compare_exchange_strong(current, nullptr);
  }
  std::lock_guard lock(g_hotKeyMutex);
  std::erase_if(g_hotKeys, [&](const auto& entry) { return entry.first.first == hwnd; });
}

HWND WindowState::Focus() { return g_focus.load(); }
HWND WindowState::SetFocusWindow(HWND hwnd) { return g_focus.exchange(hwnd); }
HWND WindowState::Active() { return g_active.load(); }
HWND WindowState::SetActiveWindowHandle(HWND hwnd) { return g_active.exchange(hwnd); }
HWND WindowState::Foreground() { return g_foreground.load(); }
void WindowState::SetForeground(HWND hwnd) { g_foreground.store(hwnd); }
HWND WindowState::Capture() { return g_capture.load(); }
HWND WindowState::SetCaptureWindow(HWND hwnd) { return g_capture.exchange(hwnd); }

void WindowState::SetKey(int vk, bool down, bool toggled) {
  if (vk < 0 || vk > 255) return;
  g_keys[static_cast<size_t>(vk)].store(static_cast<std::uint8_t>((down ? 1 : 0) | (toggled ? 2 : 0)));
}

SHORT WindowState::KeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  const std::uint8_t k = g_keys[static_cast<size_t>(vk)].load();
  return static_cast<SHORT>(((k & 1) ? 0x8000 : 0) | ((k & 2) ? 1 : 0));
}

bool WindowState::AddHotKey(HWND hwnd, int id, UINT modifiers, UINT vk) {
  std::lock_guard lock(g_hotKeyMutex);
  const UINT mods = modifiers & ~MOD_NOREPEAT;
  for (auto& [key, hot] : g_hotKeys)
    if (key != std::make_pair(hwnd, id) && hot.modifiers == mods && hot.vk == vk) return false;
  g_hotKeys[{hwnd, id}] = HotKey{mods, vk};
  return true;
}

bool WindowState::RemoveHotKey(HWND hwnd, int id) {
  std::lock_guard lock(g_hotKeyMutex);
  return g_hotKeys.erase({hwnd, id}) > 0;
}
