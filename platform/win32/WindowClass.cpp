/*
 * Keeps the process-wide list of window classes that window creation and FindWindowW look up by
 * name or atom. The exported functions check their pointers and convert their structures, then
 * leave the work to the one table. One mutex guards the list, and lookups hand out copies, so
 * callers hold no reference into it. System control classes are added when a lookup first misses
 * them.
 */
#include "platform/win32/WindowClass.h"

#include "platform/win32/Atoms.h"
#include "platform/win32/Controls.h"
#include "platform/win32/WindowTable.h"
#include "platform/win32/errhandlingapi.h"

#include <algorithm>

WindowClassTable& WindowClassTable::Instance() {
  // Allocated and not deleted, so the table still works for code that runs during static
  // destruction at exit.
  static WindowClassTable* table = new WindowClassTable;
  return *table;
}

// The caller must hold mutex_, and the iterator is good until classes_ next changes. Null finds
// nothing.
std::vector<WindowClass>::iterator WindowClassTable::FindLocked(LPCWSTR nameOrAtom) {
  if (!nameOrAtom) return classes_.end();
  if (IsIntAtom(nameOrAtom)) {
    const ATOM atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(nameOrAtom));
    return std::find_if(classes_.begin(), classes_.end(), [&](const WindowClass& c) { return c.atom == atom; });
  }
  // Both sides are folded, so "Edit" and "EDIT" name the same class.
  const std::wstring key = Atoms::Fold(nameOrAtom);
  return std::find_if(classes_.begin(), classes_.end(),
                      [&](const WindowClass& c) { return Atoms::Fold(c.name) == key; });
}

ATOM WindowClassTable::Register(const WNDCLASSEXW& wc) {
  // The integer test comes before the name is dereferenced, because an atom passed as a name is a
  // small number and no address.
  if (!wc.lpszClassName || IsIntAtom(wc.lpszClassName) || !*wc.lpszClassName || !wc.lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard lock(mutex_);
  if (FindLocked(wc.lpszClassName) != classes_.end()) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  WindowClass c;
  c.name = wc.lpszClassName;
  c.atom = Atoms::UserTable().Add(c.name);
  c.info = wc;
  // The caller's strings may vanish after registration; the name lives on in c.name.
  c.info.lpszClassName = nullptr;
  c.info.lpszMenuName = nullptr;
  classes_.push_back(std::move(c));
  return classes_.back().atom;
}

bool WindowClassTable::Unregister(LPCWSTR nameOrAtom) {
  std::lock_guard lock(mutex_);
  auto it = FindLocked(nameOrAtom);
  if (it == classes_.end()) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return false;
  }
  const ATOM atom = it->atom;
  auto& table = WindowTable::Instance();
  // A class stays while any window of it is still in the table, including one that is being
  // destroyed. mutex_ is held throughout, so the iterator stays valid up to the erase.
  for (HWND h : table.AllHandles())
    if (auto w = table.Find(h); w && w->classAtom == atom) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return false;
    }
  classes_.erase(it);
  return true;
}

std::optional<WindowClass> WindowClassTable::Find(LPCWSTR nameOrAtom) {
  {
    // The lock ends with this block: registering the system class needs mutex_ too, and a
    // std::mutex can't be locked twice by one thread.
    std::lock_guard lock(mutex_);
    auto it = FindLocked(nameOrAtom);
    if (it != classes_.end()) return *it;
  }
  // The system's control classes exist from their first use on.
  if (!RegisterSystemClass(nameOrAtom)) return std::nullopt;
  std::lock_guard lock(mutex_);
  // Looked up again, because the list may have changed while it was unlocked.
  auto it = FindLocked(nameOrAtom);
  if (it == classes_.end()) return std::nullopt;
  return *it;
}

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return WindowClassTable::Instance().Register(*wc);
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXW ex;
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return WindowClassTable::Instance().Register(ex);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  return WindowClassTable::Instance().Unregister(className) ? TRUE : FALSE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* out) {
  // Asking about a system control class registers it if that hasn't happened yet.
  auto c = WindowClassTable::Instance().Find(className);
  if (!c || !out) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // Saved first, because copying the whole structure would overwrite it with the null that
  // Register stored.
  const LPCWSTR name = out->lpszClassName;
  *out = c->info;
  out->cbSize = sizeof(WNDCLASSEXW);
  out->lpszClassName = name;  // Windows leaves the caller's pointer
  return TRUE;
}
