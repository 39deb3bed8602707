/*
 * Maps module names to library paths and serves the Windows module calls through dlopen, dlsym and
 * dlclose, with the dl handle itself cast to HMODULE. Loading and the lookup of loaded modules
 * share ModuleNameToLibraryPath, so one name leads both to the same path.
 */
#include "platform/win32/libloaderapi.h"

#include <dlfcn.h>

#include "platform/win32/PathUtil.h"
#include "platform/win32/errhandlingapi.h"
#include "platform/win32/fileapi.h"

namespace {

constexpr DWORD kErrorModNotFound = 126;
constexpr DWORD kErrorProcNotFound = 127;

std::wstring ProgramFolder() {
  wchar_t buffer[4096];
  const DWORD n = GetModuleFileNameW(nullptr, buffer, 4096);
  // A count that fills the buffer means the path may be cut, so it is treated as unknown, like a
  // failure.
  if (n == 0 || n >= 4096) return {};
  std::wstring path(buffer, n);
  const size_t slash = path.rfind(L'/');
  // The slash is kept: "/opt/app/run" gives "/opt/app/".
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// Only the text is folded, and only A to Z, so the suffix must be passed in lower case.
bool EndsWithNoCase(const std::wstring& text, const wchar_t* suffix) {
  const std::wstring s(suffix);
  if (text.size() < s.size()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    wchar_t c = text[text.size() - s.size() + i];
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    if (c != s[i]) return false;
  }
  return true;
}

}  // namespace

std::string ModuleNameToLibraryPath(LPCWSTR fileName) {
  if (fileName == nullptr || *fileName == 0) return {};
  std::wstring path = PathUtil::ToSlashes(fileName);
  // A Windows drive path names no place here: keep the file name beside the program.
  if (path.size() >= 2 && path[1] == L':') {
    // "C:/lib/a.dll" becomes "a.dll"; "C:a.dll" has no slash and just loses its first two
    // characters.
    const size_t slash = path.rfind(L'/');
    path = slash == std::wstring::npos ? path.substr(2) : path.substr(slash + 1);
  }
  const size_t slash = path.rfind(L'/');
  // The extension is judged on the last component, so a dot in a folder name does not count:
  // "v1.2/codec" still gets ".so".
  const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  if (EndsWithNoCase(name, L".dll")) {
    path.resize(path.size() - 4);
    path += L".so";
  } else if (name.find(L'.') == std::wstring::npos) {
    path += L".so";
  }
  if (path.empty() || path[0] != L'/') path = PathUtil::Join(ProgramFolder(), path);
  return PathUtil::ToNative(path);
}

HMODULE LoadLibraryW(LPCWSTR fileName) {
  const std::string path = ModuleNameToLibraryPath(fileName);
  // Always a path with a '/', so dlopen never searches the system folders.
  void* handle = path.find('/') == std::string::npos ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // Every dlopen failure ends in this one code, including a library that exists but has an
  // unresolved symbol.
  if (handle == nullptr) SetLastError(kErrorModNotFound);
  return reinterpret_cast<HMODULE>(handle);
}

HMODULE LoadLibraryA(LPCSTR fileName) {
  if (fileName == nullptr) return nullptr;
  return LoadLibraryW(PathUtil::FromNative(fileName).c_str());
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  void* symbol = module && procName ? dlsym(reinterpret_cast<void*>(module), procName) : nullptr;
  if (symbol == nullptr) SetLastError(kErrorProcNotFound);
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  // dlclose drops one reference, so each successful load needs its own FreeLibrary.
  if (module == nullptr || dlclose(reinterpret_cast<void*>(module)) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  if (moduleName == nullptr) {
    void* self = dlopen(nullptr, RTLD_NOW | RTLD_NOLOAD);
    if (self) dlclose(self);  // the program stays loaded; the handle remains valid
    return reinterpret_cast<HMODULE>(self);
  }
  const std::string path = ModuleNameToLibraryPath(moduleName);
  if (path.empty()) return nullptr;
  // RTLD_NOLOAD yields a handle only for a library already in the process; asking never loads one.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);  // no reference is taken, as on Windows
  return reinterpret_cast<HMODULE>(handle);
}
