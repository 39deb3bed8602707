#include "platform/win32/ProgramPath.h"

#include "platform/win32/PathUtil.h"

#include "platform/win32/Utf8.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cwctype>
#include <sstream>

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EndsWithExe(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".exe";
}

std::string CurrentFolder() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) + "/" : std::string("./");
}

// The places name may be, in the order they are tried.
std::vector<std::string> Candidates(const std::wstring& name) {
  const std::string native = PathUtil::ToNative(name);
  std::vector<std::string> bases;
  if (!native.empty() && native[0] == '/') {
    bases.push_back(native);
  } else {
    bases.push_back(CurrentFolder() + native);
    bases.push_back(ProgramPath::ProgramFolder() + native);
    if (native.find('/') == std::string::npos)
      if (const char* path = std::getenv("PATH")) {
        std::stringstream dirs(path);
        std::string dir;
        while (std::getline(dirs, dir, ':'))
          if (!dir.empty()) bases.push_back(dir + "/" + native);
      }
  }
  std::vector<std::string> out;
  for (const auto& b : bases) {
    out.push_back(b);
    if (EndsWithExe(b)) out.push_back(b.substr(0, b.size() - 4));
  }
  return out;
}

}  // namespace

std::string ProgramPath::ProgramFolder() {
  // Decided once, at the first call: tests and build-tree runs set VEKO_PROGRAM_FOLDER.
  static const std::string folder = [] {
    if (const char* v = std::getenv("VEKO_PROGRAM_FOLDER"); v && *v) {
      std::string f = v;
      if (f.back() != '/') f += '/';
      return f;
    }
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::string("./");
    std::string exe(buffer, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/') + 1);
  }();
  return folder;
}

std::string ProgramPath::FindProgram(const std::wstring& name) {
  if (name.empty()) return {};
  for (const auto& c : Candidates(name))
    if (IsExecutableFile(c)) return c;
  return {};
}

bool ProgramPath::Exists(const std::wstring& name) {
  if (name.empty()) return false;
  for (const auto& c : Candidates(name))
    if (IsFile(c)) return true;
  return false;
}

std::vector<std::wstring> ProgramPath::SplitCommandLine(const std::wstring& line) {
  std::vector<std::wstring> args;
  const size_t n = line.size();
  auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; };
  size_t i = 0;
  while (i < n && blank(line[i])) ++i;
  while (i < n) {
    std::wstring arg;
    bool quoted = false;
    while (i < n && (quoted || !blank(line[i]))) {
      size_t slashes = 0;
      while (i < n && line[i] == L'\\') {
        ++slashes;
        ++i;
      }
      if (i < n && line[i] == L'"') {
        arg.append(slashes / 2, L'\\');
        if (slashes % 2) {
          arg += L'"';
          ++i;
        } else if (quoted && i + 1 < n && line[i + 1] == L'"') {
          arg += L'"';  // "" inside quotes is one quote
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        arg.append(slashes, L'\\');
        if (i < n && (quoted || !blank(line[i]))) arg += line[i++];
      }
    }
    args.push_back(std::move(arg));
    while (i < n && blank(line[i])) ++i;
  }
  return args;
}

std::wstring ProgramPath::QuoteArgument(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\r\"") == std::wstring::npos) return argument;
  std::wstring out = L"\"";
  size_t slashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    if (c == L'"') {
      out.append(slashes * 2 + 1, L'\\');
    } else {
      out.append(slashes, L'\\');
    }
    slashes = 0;
    out += c;
  }
  out.append(slashes * 2, L'\\');
  out += L'"';
  return out;
}
