#include "platform/win32/Atoms.h"

#include "platform/win32/errhandlingapi.h"
#include "platform/win32/synchapi.h"
#include "platform/win32/winuser.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

Atoms& Atoms::UserTable() {
  static Atoms* table = new Atoms;
  return *table;
}

Atoms& Atoms::GlobalTable() {
  static Atoms* table = new Atoms;
  return *table;
}

std::wstring Atoms::Fold(const std::wstring& name) {
  std::wstring out = name;
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return out;
}

ATOM Atoms::Add(const std::wstring& name) {
  const std::wstring key = Fold(name);
  std::lock_guard lock(mutex_);
  if (auto it = byName_.find(key); it != byName_.end()) {
    ++byAtom_[it->second].references;
    return it->second;
  }
  // Reuse freed numbers only once the range is used up.
  unsigned candidate = next_;
  for (unsigned tries = 0; tries < 0x4000; ++tries, candidate = candidate >= 0xFFFF ? 0xC000 : candidate + 1) {
    const ATOM atom = static_cast<ATOM>(candidate);
    if (byAtom_.count(atom)) continue;
    next_ = candidate >= 0xFFFF ? 0xC000 : candidate + 1;
    byName_[key] = atom;
    byAtom_[atom] = Entry{name, 1};
    return atom;
  }
  return 0;
}

ATOM Atoms::Find(const std::wstring& name) {
  std::lock_guard lock(mutex_);
  auto it = byName_.find(Fold(name));
  return it == byName_.end() ? 0 : it->second;
}

bool Atoms::Release(ATOM atom) {
  std::lock_guard lock(mutex_);
  auto it = byAtom_.find(atom);
  if (it == byAtom_.end()) return false;
  if (--it->second.references <= 0) {
    byName_.erase(Fold(it->second.name));
    byAtom_.erase(it);
  }
  return true;
}

std::wstring Atoms::Name(ATOM atom) {
  std::lock_guard lock(mutex_);
  auto it = byAtom_.find(atom);
  return it == byAtom_.end() ? std::wstring() : it->second.name;
}

namespace {

// "#123" names the integer atom 123 (1-0xBFFF), as on Windows.
bool IntegerAtom(LPCWSTR name, ATOM* atom) {
  if (reinterpret_cast<std::uintptr_t>(name) < 0x10000) {
    *atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
    return true;
  }
  if (name[0] != L'#') return false;
  unsigned long value = 0;
  const wchar_t* p = name + 1;
  if (!*p) return false;
  for (; *p; ++p) {
    if (*p < L'0' || *p > L'9') return false;
    value = value * 10 + static_cast<unsigned long>(*p - L'0');
    if (value > 0xFFFF) return false;
  }
  *atom = static_cast<ATOM>(value);
  return true;
}

}  // namespace

ATOM GlobalAddAtomW(LPCWSTR name) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  ATOM atom = 0;
  if (IntegerAtom(name, &atom)) {
    if (atom == 0 || atom >= 0xC000) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    return atom;
  }
  if (!*name || std::wcslen(name) > 255) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Atoms::GlobalTable().Add(name);
}

ATOM GlobalFindAtomW(LPCWSTR name) {
  if (!name) return 0;
  ATOM atom = 0;
  if (IntegerAtom(name, &atom)) return atom < 0xC000 ? atom : 0;
  const ATOM found = Atoms::GlobalTable().Find(name);
  if (!found) SetLastError(ERROR_FILE_NOT_FOUND);
  return found;
}

ATOM GlobalDeleteAtom(ATOM atom) {
  if (atom < 0xC000) return 0;  // integer atoms are not counted
  if (Atoms::GlobalTable().Release(atom)) return 0;
  SetLastError(ERROR_INVALID_HANDLE);
  return atom;
}

UINT GlobalGetAtomNameW(ATOM atom, LPWSTR buffer, int size) {
  std::wstring name = atom < 0xC000 ? L"#" + std::to_wstring(atom) : Atoms::GlobalTable().Name(atom);
  if (name.empty() || !buffer || size <= 0) return 0;
  const size_t n = std::min<size_t>(name.size(), static_cast<size_t>(size - 1));
  name.copy(buffer, n);
  buffer[n] = L'\0';
  return static_cast<UINT>(n);
}

UINT RegisterWindowMessageW(LPCWSTR text) {
  if (!text || !*text) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Atoms::UserTable().Add(text);
}
