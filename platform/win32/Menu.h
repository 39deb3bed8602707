// Menus: menu bars and their pop-up menus as a program builds them, or loads them from its menu
// resources (a table the program adds at start). A window's menu bar is shown by the display
// backend above the window's client area; choosing an item posts WM_COMMAND with its id, and
// WM_ENTERMENULOOP / WM_EXITMENULOOP (wParam 0) frame the time a menu is open.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/winuser.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_EXITMENULOOP = 0x0212;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and its pop-up menus.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// idNewItem is the pop-up menu (an HMENU) for MF_POPUP; the menu then owns it.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR text);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
// 0xFFFFFFFF for a pop-up item or a position outside the menu.
UINT GetMenuItemID(HMENU menu, int position);
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags);
// By command, the pop-up menus are searched too. RemoveMenu leaves a removed pop-up menu alive.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
// The previous state (MF_ENABLED, MF_GRAYED or MF_DISABLED), or -1 when there is no such item.
int EnableMenuItem(HMENU menu, UINT item, UINT enable);
// The item's id changes (a menu resource's ids bound to the program's commands). False when the
// item is not there or is a pop-up.
BOOL SetMenuItemID(HMENU menu, UINT position, UINT id);

// The window's menu bar (top-level windows); SetMenu(hwnd, null) removes it. The window does not
// own the menu: DestroyMenu it after the window is gone.
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
// After the menu bar's items changed.
BOOL DrawMenuBar(HWND hwnd);

// A new menu built from menu resource name (MAKEINTRESOURCEW(id)); null without one.
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);

namespace MenuResources {
struct Item {
  std::wstring text;  // "&File": the letter after '&' is the access key
  UINT id = 0;
  std::vector<Item> items;  // a pop-up menu when not empty
  bool separator = false;
};
// False when the id is taken already (the first one stays).
bool Add(WORD id, std::vector<Item> bar);
}  // namespace MenuResources

// For the display backend: the items of a menu.
struct MenuItemInfo {
  UINT flags = 0;
  UINT id = 0;
  std::wstring text;
  HMENU submenu = nullptr;
};
std::vector<MenuItemInfo> MenuItemsOf(HMENU menu);
