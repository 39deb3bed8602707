/*
 * Answers the one special folder it supports, the desktop, from the user's XDG settings. The
 * configured folder is used if it exists or can be created; otherwise the home folder stands in
 * for it. Failures set the last error and leave the caller's buffer untouched.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <string>

#include "platform/win32/Utf8.h"
#include "platform/win32/errhandlingapi.h"
#include "platform/win32/shlobj.h"

namespace {

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string Home() {
  const char* home = std::getenv("HOME");
  // A relative HOME counts as missing, since every path built from it must be absolute.
  return home && *home == '/' ? std::string(home) : std::string();
}

// The value of XDG_DESKTOP_DIR in user-dirs.dirs: "$HOME/..." or an absolute path in double quotes.
std::string XdgDesktop(const std::string& home) {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const std::string config = configHome && *configHome == '/' ? configHome : home + "/.config";
  std::ifstream file(config + "/user-dirs.dirs");
  for (std::string line; std::getline(file, line);) {
    const std::string key = "XDG_DESKTOP_DIR=\"";
    // The key must start the line, so commented or indented entries are skipped. The first match
    // decides.
    if (line.rfind(key, 0) != 0) continue;
    const std::size_t end = line.find('"', key.size());
    if (end == std::string::npos) return {};
    std::string value = line.substr(key.size(), end - key.size());
    // With home /home/u, "$HOME/Desktop" becomes /home/u/Desktop; the 5 is the length of "$HOME".
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    if (value.empty() || value[0] != '/') return {};
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    return value;
  }
  return {};
}

}  // namespace

BOOL SHGetSpecialFolderPathW(HWND, LPWSTR path, int csidl, BOOL create) {
  if (!path || csidl != CSIDL_DESKTOPDIRECTORY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string home = Home();
  if (home.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::string folder = XdgDesktop(home);
  // Creates the last level only. The result is not needed, because the next line tests the folder
  // again.
  if (!folder.empty() && create && !IsFolder(folder)) ::mkdir(folder.c_str(), 0755);
  if (folder.empty() || !IsFolder(folder)) folder = home;
  const std::wstring wide = Utf8::ToWide(folder);
  if (wide.size() + 1 > static_cast<std::size_t>(MAX_PATH)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  // Fills the rest of the buffer with zeros, so the caller must provide room for MAX_PATH
  // characters, however short the path.
  std::wcsncpy(path, wide.c_str(), MAX_PATH);
  return TRUE;
}
