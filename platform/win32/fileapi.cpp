/*
 * Carries out Windows file calls with their POSIX counterparts. The W and A entries of an
 * operation differ in how the path is converted and then share one helper, which reports failure
 * through GetLastError. The module name calls turn a handle into a path, by the loader's record or
 * by /proc/self/exe for the program, and share CopyOut for Windows' buffer rules.
 */
#include "platform/win32/fileapi.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/PathUtil.h"
#include "platform/win32/ProgramPath.h"
#include "platform/win32/errhandlingapi.h"

namespace {

constexpr DWORD kErrorDirNotEmpty = 145;
constexpr DWORD kErrorDirectory = 267;

// The Windows code for the errno of a failed call, for GetLastError.
BOOL Fail(int error) {
  // The answer for any errno not listed below, EACCES and EPERM among them.
  DWORD code = ERROR_ACCESS_DENIED;
  switch (error) {
    case ENOENT: code = ERROR_FILE_NOT_FOUND; break;
    case ENOTDIR: code = ERROR_PATH_NOT_FOUND; break;
    case EEXIST: code = ERROR_ALREADY_EXISTS; break;
    case ENOTEMPTY: code = kErrorDirNotEmpty; break;
    case ENOMEM: code = ERROR_NOT_ENOUGH_MEMORY; break;
    case EINVAL: code = ERROR_INVALID_PARAMETER; break;
    default: break;
  }
  SetLastError(code);
  return FALSE;
}

DWORD AttributesOf(const std::string& path) {
  struct stat st {};
  if (path.empty()) {
    Fail(ENOENT);
    return INVALID_FILE_ATTRIBUTES;
  }
  if (lstat(path.c_str(), &st) != 0) {
    Fail(errno);
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = 0;
  if (S_ISLNK(st.st_mode)) {
    attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    struct stat target {};
    // stat follows the link, here only to learn whether it leads to a folder. For a dangling link
    // it fails, and the entry reports just the reparse point.
    if (stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  } else if (S_ISDIR(st.st_mode)) {
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
  }
  // Read-only means that nobody has a write bit: mode 0444 counts, 0644 does not. Whether this
  // process may write is not asked.
  if ((st.st_mode & 0222) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
  // FILE_ATTRIBUTE_NORMAL is valid only on its own, so it stands in when no other bit was set.
  return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

BOOL DeleteNative(const std::string& path) {
  struct stat st {};
  if (path.empty()) return Fail(ENOENT);
  if (lstat(path.c_str(), &st) != 0) return Fail(errno);
  if (S_ISDIR(st.st_mode)) return Fail(EACCES);  // as Windows answers for a folder
  return unlink(path.c_str()) == 0 ? TRUE : Fail(errno);
}

BOOL RemoveNative(const std::string& path) {
  struct stat st {};
  if (path.empty()) return Fail(ENOENT);
  if (lstat(path.c_str(), &st) != 0) return Fail(errno);
  // Tested before rmdir, whose ENOTDIR would come out of Fail as ERROR_PATH_NOT_FOUND.
  if (!S_ISDIR(st.st_mode)) {
    SetLastError(kErrorDirectory);
    return FALSE;
  }
  return rmdir(path.c_str()) == 0 ? TRUE : Fail(errno);
}

BOOL CreateNative(const std::string& path) {
  if (path.empty()) return Fail(ENOENT);
  // ENOENT from mkdir means the parent is missing, so it is passed on as ENOTDIR to give
  // ERROR_PATH_NOT_FOUND. The process umask narrows the 0777.
  return mkdir(path.c_str(), 0777) == 0 ? TRUE : Fail(errno == ENOENT ? ENOTDIR : errno);
}

// The program's path: its file name from /proc/self/exe in the program folder.
const std::string& ProgramFilePath() {
  static const std::string path = [] {
    std::string exe;
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer));
    // readlink adds no terminator and cuts silently, so a completely filled buffer may hold a cut
    // path and is not used.
    if (n > 0 && static_cast<size_t>(n) < sizeof(buffer)) exe.assign(buffer, static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    const std::string name = slash == std::string::npos ? exe : exe.substr(slash + 1);
    return ProgramPath::ProgramFolder() + name;
  }();
  return path;
}

std::string ModulePath(HMODULE module) {
  // A null name yields the program's own handle, which is compared with the one given. The dlclose
  // below only returns the reference taken here.
  void* self = dlopen(nullptr, RTLD_NOW | RTLD_NOLOAD);
  const bool isProgram = module == nullptr || reinterpret_cast<void*>(module) == self;
  if (self) dlclose(self);
  if (isProgram) return ProgramFilePath();
  link_map* map = nullptr;
  if (dlinfo(reinterpret_cast<void*>(module), RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr)
    return {};
  return map->l_name;
}

template <typename C>
DWORD CopyOut(const std::basic_string<C>& text, C* out, DWORD size) {
  if (out == nullptr || size == 0 || text.empty()) return 0;
  // A return equal to size tells the caller the text was cut. With size 4, "abc" fits and returns
  // 3, while "abcd" is stored as "abc" and returns 4.
  if (text.size() >= size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    std::copy_n(text.data(), size - 1, out);
    out[size - 1] = 0;
    return size;
  }
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = 0;
  return static_cast<DWORD>(text.size());
}

}  // namespace

DWORD GetFileAttributesW(LPCWSTR path) { return AttributesOf(PathUtil::ToNative(path)); }
DWORD GetFileAttributesA(LPCSTR path) { return AttributesOf(PathUtil::ToNative(path)); }

BOOL DeleteFileW(LPCWSTR path) { return DeleteNative(PathUtil::ToNative(path)); }
BOOL DeleteFileA(LPCSTR path) { return DeleteNative(PathUtil::ToNative(path)); }

BOOL RemoveDirectoryW(LPCWSTR path) { return RemoveNative(PathUtil::ToNative(path)); }
BOOL RemoveDirectoryA(LPCSTR path) { return RemoveNative(PathUtil::ToNative(path)); }

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) { return CreateNative(PathUtil::ToNative(path)); }
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) { return CreateNative(PathUtil::ToNative(path)); }

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  return CopyOut(PathUtil::FromNative(ModulePath(module)), fileName, size);
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  return CopyOut(ModulePath(module), fileName, size);
}
