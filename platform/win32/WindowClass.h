// Registered window classes. Names compare case-insensitively, as on Windows; an atom from
// RegisterClassExW names a class as well.
#pragma once

#include "platform/win32/winuser.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct WindowClass {
  ATOM atom = 0;
  std::wstring name;
  WNDCLASSEXW info{};  // lpszClassName/lpszMenuName point nowhere: use name
};

class WindowClassTable {
 public:
  static WindowClassTable& Instance();

  ATOM Register(const WNDCLASSEXW& wc);
  bool Unregister(LPCWSTR nameOrAtom);
  std::optional<WindowClass> Find(LPCWSTR nameOrAtom);

 private:
  std::vector<WindowClass>::iterator FindLocked(LPCWSTR nameOrAtom);

  std::mutex mutex_;
  std::vector<WindowClass> classes_;
};

// True for MAKEINTATOM-style names.
inline bool IsIntAtom(LPCWSTR name) { return reinterpret_cast<std::uintptr_t>(name) < 0x10000; }
