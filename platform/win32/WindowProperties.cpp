#include "platform/win32/WindowProperties.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/win32/Atoms.h"
#include "platform/win32/winuser.h"

namespace {

std::mutex g_lock;
// Handles are never reused, so the properties of a destroyed window can never be found again;
// they are dropped when the next property is set.
std::map<HWND, std::map<std::wstring, HANDLE>>& Properties() {
  static auto* properties = new std::map<HWND, std::map<std::wstring, HANDLE>>();
  return *properties;
}

std::wstring KeyOf(LPCWSTR name) {
  if (reinterpret_cast<std::uintptr_t>(name) < 0x10000) return L"#" + std::to_wstring(reinterpret_cast<std::uintptr_t>(name));
  return Atoms::Fold(name);
}

void DropDestroyedLocked() {
  auto& all = Properties();
  for (auto it = all.begin(); it != all.end();) it = IsWindow(it->first) ? std::next(it) : all.erase(it);
}

}  // namespace

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data) {
  if (!name || !IsWindow(hwnd)) return FALSE;
  std::lock_guard<std::mutex> guard(g_lock);
  DropDestroyedLocked();
  Properties()[hwnd][KeyOf(name)] = data;
  return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name) {
  if (!name || !IsWindow(hwnd)) return nullptr;
  std::lock_guard<std::mutex> guard(g_lock);
  auto window = Properties().find(hwnd);
  if (window == Properties().end()) return nullptr;
  auto it = window->second.find(KeyOf(name));
  return it == window->second.end() ? nullptr : it->second;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name) {
  if (!name) return nullptr;
  std::lock_guard<std::mutex> guard(g_lock);
  auto window = Properties().find(hwnd);
  if (window == Properties().end()) return nullptr;
  auto it = window->second.find(KeyOf(name));
  if (it == window->second.end()) return nullptr;
  HANDLE data = it->second;
  window->second.erase(it);
  if (window->second.empty()) Properties().erase(window);
  return data;
}
