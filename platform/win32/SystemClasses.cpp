/*
 * Registers the built-in control classes on demand, when a class name turns out to be one of them.
 * The name is matched against a small table, whose entry supplies the window procedure and style.
 */
#include <cwctype>
#include <mutex>
#include <string>

#include "platform/win32/Controls.h"
#include "platform/win32/WindowClass.h"

WNDPROC ButtonClassProc();
WNDPROC EditClassProc();
WNDPROC StaticClassProc();

namespace {

struct SystemClass {
  const wchar_t* name;
  // A function that returns the procedure, called only at registration.
  WNDPROC (*proc)();
  UINT style;
};

constexpr SystemClass kClasses[] = {
    {L"BUTTON", ButtonClassProc, CS_DBLCLKS},
    {L"EDIT", EditClassProc, CS_DBLCLKS},
    {L"STATIC", StaticClassProc, 0},
};

bool SameName(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b)
    if (std::towupper(*a) != std::towupper(*b)) return false;
  // Equal only if both strings ended together, so "EDIT" does not match "EDITX".
  return *a == *b;
}

}  // namespace

bool RegisterSystemClass(LPCWSTR name) {
  if (!name || IsIntAtom(name)) return false;
  static std::mutex lock;
  std::lock_guard<std::mutex> guard(lock);
  for (const SystemClass& c : kClasses) {
    if (!SameName(name, c.name)) continue;
    WNDCLASSEXW wc;
    wc.style = c.style;
    wc.lpfnWndProc = c.proc();
    wc.cbWndExtra = sizeof(LONG_PTR);
    // Registered under the table's spelling, even if the caller asked for "edit".
    wc.lpszClassName = c.name;
    wc.hCursor = LoadCursorW(nullptr, c.proc == EditClassProc ? IDC_IBEAM : IDC_ARROW);
    // Registered already when another thread was quicker: that is fine too.
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }
  return false;
}
