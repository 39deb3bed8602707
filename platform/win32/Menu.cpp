#include "platform/win32/Menu.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "platform/win32/Window.h"
#include "platform/win32/WindowBackend.h"
#include "platform/win32/errhandlingapi.h"

struct HMENU__ {
  std::vector<MenuItemInfo> items;
};

namespace {

std::recursive_mutex g_lock;
std::set<HMENU>& LiveMenus() {
  static auto* live = new std::set<HMENU>();
  return *live;
}
std::map<HWND, HMENU>& WindowMenus() {
  static auto* menus = new std::map<HWND, HMENU>();
  return *menus;
}
std::map<WORD, std::vector<MenuResources::Item>>& Resources() {
  static auto* resources = new std::map<WORD, std::vector<MenuResources::Item>>();
  return *resources;
}

bool Live(HMENU menu) { return menu && LiveMenus().count(menu) != 0; }

// The menu and index of an item, by position or (searching pop-ups depth first) by command.
bool Locate(HMENU menu, UINT item, UINT flags, HMENU& owner, size_t& index) {
  if (!Live(menu)) return false;
  if (flags & MF_BYPOSITION) {
    if (item >= menu->items.size()) return false;
    owner = menu;
    index = item;
    return true;
  }
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItemInfo& entry = menu->items[i];
    if (entry.submenu) {
      if (Locate(entry.submenu, item, flags, owner, index)) return true;
    } else if (!(entry.flags & MF_SEPARATOR) && entry.id == item) {
      owner = menu;
      index = i;
      return true;
    }
  }
  return false;
}

void DestroyLocked(HMENU menu) {
  if (!Live(menu)) return;
  for (MenuItemInfo& entry : menu->items)
    if (entry.submenu) DestroyLocked(entry.submenu);
  LiveMenus().erase(menu);
  delete menu;
}

HMENU Build(const std::vector<MenuResources::Item>& items, bool bar) {
  HMENU menu = bar ? CreateMenu() : CreatePopupMenu();
  for (const MenuResources::Item& item : items) {
    if (item.separator) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    else if (!item.items.empty())
      AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(Build(item.items, false)), item.text.c_str());
    else AppendMenuW(menu, MF_STRING, item.id, item.text.c_str());
  }
  return menu;
}

void NotifyBackend(HWND hwnd) {
  if (!GetWindowBackend() || IsMessageOnlyWindow(hwnd)) return;
  RunOnOwnerThread(hwnd, [hwnd] {
    if (WindowBackend* backend = GetWindowBackend()) backend->MenuChanged(hwnd, GetMenu(hwnd));
    return LRESULT{0};
  });
}

}  // namespace

HMENU CreateMenu() {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  auto* menu = new HMENU__;
  LiveMenus().insert(menu);
  return menu;
}

HMENU CreatePopupMenu() { return CreateMenu(); }

BOOL DestroyMenu(HMENU menu) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  if (!Live(menu)) return FALSE;
  for (auto it = WindowMenus().begin(); it != WindowMenus().end();)
    it = it->second == menu ? WindowMenus().erase(it) : std::next(it);
  DestroyLocked(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  return Live(menu) ? TRUE : FALSE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR text) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  if (!Live(menu)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  MenuItemInfo entry;
  entry.flags = flags;
  if (flags & MF_POPUP) {
    entry.submenu = reinterpret_cast<HMENU>(idNewItem);
    if (!Live(entry.submenu)) return FALSE;
  } else {
    entry.id = static_cast<UINT>(idNewItem);
  }
  if (!(flags & MF_SEPARATOR) && text) entry.text = text;
  menu->items.push_back(std::move(entry));
  return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  if (!Live(menu) || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return nullptr;
  return menu->items[static_cast<size_t>(position)].submenu;
}

int GetMenuItemCount(HMENU menu) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  return Live(menu) ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  if (!Live(menu) || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return 0xFFFFFFFF;
  const MenuItemInfo& entry = menu->items[static_cast<size_t>(position)];
  return entry.submenu ? 0xFFFFFFFF : entry.id;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  HMENU owner = nullptr;
  size_t index = 0;
  if (!Locate(menu, item, flags, owner, index)) return 0;
  const std::wstring& text = owner->items[index].text;
  if (!buffer || size <= 0) return static_cast<int>(text.size());
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::copy_n(text.begin(), n, buffer);
  buffer[n] = 0;
  return static_cast<int>(n);
}

BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  HMENU owner = nullptr;
  size_t index = 0;
  if (!Locate(menu, item, flags, owner, index)) return FALSE;
  owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  HMENU owner = nullptr;
  size_t index = 0;
  if (!Locate(menu, item, flags, owner, index)) return FALSE;
  HMENU submenu = owner->items[index].submenu;
  owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
  if (submenu) DestroyLocked(submenu);
  return TRUE;
}

int EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  HMENU owner = nullptr;
  size_t index = 0;
  if (!Locate(menu, item, enable & MF_BYPOSITION, owner, index)) return -1;
  UINT& flags = owner->items[index].flags;
  const int previous = static_cast<int>(flags & (MF_GRAYED | MF_DISABLED));
  flags = (flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

BOOL SetMenuItemID(HMENU menu, UINT position, UINT id) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  if (!Live(menu) || position >= menu->items.size() || menu->items[position].submenu) return FALSE;
  menu->items[position].id = id;
  return TRUE;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  if (!IsWindow(hwnd) || (menu && !IsMenu(menu))) return FALSE;
  {
    std::lock_guard<std::recursive_mutex> guard(g_lock);
    if (menu) WindowMenus()[hwnd] = menu;
    else WindowMenus().erase(hwnd);
  }
  NotifyBackend(hwnd);
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  if (!IsWindow(hwnd)) return nullptr;
  auto it = WindowMenus().find(hwnd);
  return it == WindowMenus().end() ? nullptr : it->second;
}

BOOL DrawMenuBar(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  NotifyBackend(hwnd);
  return TRUE;
}

HMENU LoadMenuW(HINSTANCE, LPCWSTR name) {
  if (reinterpret_cast<std::uintptr_t>(name) >= 0x10000) return nullptr;
  std::vector<MenuResources::Item> bar;
  {
    std::lock_guard<std::recursive_mutex> guard(g_lock);
    auto it = Resources().find(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)));
    if (it == Resources().end()) {
      SetLastError(ERROR_NOT_FOUND);
      return nullptr;
    }
    bar = it->second;
  }
  return Build(bar, true);
}

namespace MenuResources {

bool Add(WORD id, std::vector<Item> bar) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  return Resources().emplace(id, std::move(bar)).second;
}

}  // namespace MenuResources

std::vector<MenuItemInfo> MenuItemsOf(HMENU menu) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  return Live(menu) ? menu->items : std::vector<MenuItemInfo>{};
}
