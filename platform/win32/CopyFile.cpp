/*
 * Copies a regular file in blocks of 64 KiB into a mkstemp file named after the target, then gives
 * it the target's name with link or rename. Both names lie in the same directory, so this last
 * step needs no second copy and the target name never shows a half-written file. Errors leave
 * through Fail, which turns errno into the last error.
 */
#include "platform/win32/CopyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/PathUtil.h"
#include "platform/win32/errhandlingapi.h"

namespace {

DWORD ErrorOf(int error) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    default: return ERROR_INVALID_PARAMETER;
  }
}

// error is taken by value, so errno is read before close or unlink can change it. A descriptor of
// -1 or an empty name means there is nothing to release.
BOOL Fail(int error, int from = -1, int to = -1, const std::string& temporary = std::string()) {
  if (from >= 0) close(from);
  if (to >= 0) close(to);
  if (!temporary.empty()) unlink(temporary.c_str());
  SetLastError(ErrorOf(error));
  return FALSE;
}

}  // namespace

BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists) {
  if (!existingFileName || !newFileName || !*existingFileName || !*newFileName) return Fail(EINVAL);
  const std::string source = PathUtil::ToNative(existingFileName);
  const std::string target = PathUtil::ToNative(newFileName);
  const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return Fail(errno);
  struct stat info {};
  // Opening a directory for reading succeeds, so the type is checked here; whatever is not a
  // regular file reports ERROR_ACCESS_DENIED.
  if (fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) return Fail(EACCES, from);
  if (failIfExists && access(target.c_str(), F_OK) == 0) return Fail(EEXIST, from);

  std::string temporary = target + ".copyXXXXXX";
  // mkstemp replaces the X characters in place and so needs a writable, null-terminated buffer.
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  const int to = mkstemp(name.data());
  if (to < 0) return Fail(errno, from);
  temporary = name.data();
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(from, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(errno, from, to, temporary);
    }
    // write may take fewer bytes than asked, so the rest is written until the block is done.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = write(to, buffer + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return Fail(errno, from, to, temporary);
      }
      done += w;
    }
  }
  // mkstemp creates the file for its owner alone; this gives it the source's permission bits.
  fchmod(to, info.st_mode & 0777);
  if (fsync(to) != 0 || close(to) != 0) return Fail(errno, from, -1, temporary);
  close(from);
  if (failIfExists) {
    // link refuses an existing name, so a file created meanwhile is not replaced either.
    if (link(temporary.c_str(), target.c_str()) != 0) return Fail(errno, -1, -1, temporary);
    unlink(temporary.c_str());
  } else if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    return Fail(errno, -1, -1, temporary);
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
