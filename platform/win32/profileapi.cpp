#include "platform/win32/profileapi.h"

#include "platform/win32/PathUtil.h"
#include "platform/win32/Utf8.h"

#include <glib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cwctype>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Read-modify-write of one file must not interleave within the process.
std::mutex g_writeMutex;

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view s) {
  auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  auto last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

std::string_view Unquote(std::string_view s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

// Names compare without case over all of Unicode, as Windows does (simple upper-case mapping).
std::wstring Fold(std::wstring_view s) {
  std::wstring out(s);
  for (auto& c : out) c = static_cast<wchar_t>(g_unichar_toupper(static_cast<gunichar>(c)));
  return out;
}

bool SameName(std::string_view utf8, const std::wstring& foldedWide) {
  return Fold(Utf8::ToWide(utf8, Utf8::Malformed::MaximalSubpart)) == foldedWide;
}

// One file as lines of raw bytes, so that lines we don't change are written back unchanged.
struct IniText {
  bool unreadable = false;  // there, but not readable: a write must not replace it
  bool bom = false;
  std::string eol = "\r\n";  // the file's first line end, used when it is written back
  bool trailingBreak = true;
  std::vector<std::string> lines;
};

enum class LineKind { Blank, Comment, Section, Key };

struct ParsedLine {
  LineKind kind = LineKind::Blank;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key value, trimmed and unquoted
};

ParsedLine ParseLine(std::string_view line) {
  ParsedLine p;
  std::string_view t = Trim(line);
  if (t.empty()) return p;
  if (t.front() == ';') {
    p.kind = LineKind::Comment;
    return p;
  }
  if (t.front() == '[') {
    p.kind = LineKind::Section;
    std::string_view inner = t.substr(1);
    auto close = inner.find(']');
    if (close != std::string_view::npos) inner = inner.substr(0, close);
    p.name = Trim(inner);
    return p;
  }
  auto eq = t.find('=');
  if (eq == std::string_view::npos) {
    p.kind = LineKind::Comment;  // a line without '=' is no key
    return p;
  }
  p.kind = LineKind::Key;
  p.name = Trim(t.substr(0, eq));
  p.value = Unquote(Trim(t.substr(eq + 1)));
  return p;
}

IniText ReadIni(const std::string& path) {
  IniText ini;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    ini.unreadable = errno != ENOENT && errno != ENOTDIR;
    return ini;
  }
  std::string bytes;
  char chunk[8192];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ini.unreadable = true;  // a folder, or an I/O error
    if (n <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (ini.unreadable) return ini;
  std::string_view rest(bytes);
  if (rest.substr(0, kBom.size()) == kBom) {
    ini.bom = true;
    rest.remove_prefix(kBom.size());
  }
  // CR LF, LF and a lone CR all end a line, as in Windows-era files.
  auto firstBreak = rest.find_first_of("\r\n");
  if (firstBreak != std::string_view::npos) {
    if (rest[firstBreak] == '\n') ini.eol = "\n";
    else if (firstBreak + 1 >= rest.size() || rest[firstBreak + 1] != '\n') ini.eol = "\r";
  }
  ini.trailingBreak = rest.empty() || rest.back() == '\n' || rest.back() == '\r';
  while (!rest.empty()) {
    auto end = rest.find_first_of("\r\n");
    std::string_view line = rest.substr(0, end);
    // A stray NUL ends the line's text: it never becomes part of, or splits, a name.
    line = line.substr(0, line.find('\0'));
    ini.lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    const std::size_t breakLength = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n' ? 2 : 1;
    rest.remove_prefix(end + breakLength);
  }
  return ini;
}

// The line index of the first section of that name, or none.
std::optional<std::size_t> FindSection(const IniText& ini, const std::wstring& folded) {
  for (std::size_t i = 0; i < ini.lines.size(); ++i) {
    ParsedLine p = ParseLine(ini.lines[i]);
    if (p.kind == LineKind::Section && SameName(p.name, folded)) return i;
  }
  return std::nullopt;
}

// One past the last line of the section whose header is at index header.
std::size_t SectionEnd(const IniText& ini, std::size_t header) {
  std::size_t i = header + 1;
  while (i < ini.lines.size() && ParseLine(ini.lines[i]).kind != LineKind::Section) ++i;
  return i;
}

std::optional<std::size_t> FindKey(const IniText& ini, std::size_t header, const std::wstring& folded) {
  std::size_t end = SectionEnd(ini, header);
  for (std::size_t i = header + 1; i < end; ++i) {
    ParsedLine p = ParseLine(ini.lines[i]);
    if (p.kind == LineKind::Key && SameName(p.name, folded)) return i;
  }
  return std::nullopt;
}

bool WriteAtomically(const std::string& path, const std::string& bytes) {
  std::string tmp = path + ".XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return false;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  struct stat st {};
  mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

bool SaveIni(const std::string& path, const IniText& ini) {
  const std::string& eol = ini.eol;
  std::string bytes;
  if (ini.bom) bytes += kBom;
  for (std::size_t i = 0; i < ini.lines.size(); ++i) {
    bytes += ini.lines[i];
    if (i + 1 < ini.lines.size() || ini.trailingBreak) bytes += eol;
  }
  return WriteAtomically(path, bytes);
}

bool HasLineBreak(LPCWSTR text) { return text && std::wcspbrk(text, L"\r\n") != nullptr; }

// Copies a list of terminated names, ending with one more terminator, the way Windows truncates it.
DWORD CopyList(const std::vector<std::wstring>& names, LPWSTR out, DWORD size) {
  std::wstring all;
  for (const auto& n : names) {
    all += n;
    all += L'\0';
  }
  if (all.size() + 1 <= size) {
    std::copy(all.begin(), all.end(), out);
    out[all.size()] = L'\0';
    return static_cast<DWORD>(all.size());
  }
  if (size < 2) {
    out[0] = L'\0';
    return 0;
  }
  std::copy_n(all.begin(), size - 2, out);
  out[size - 2] = L'\0';
  out[size - 1] = L'\0';
  return size - 2;
}

DWORD CopyValue(std::wstring_view value, LPWSTR out, DWORD size) {
  std::size_t n = std::min<std::size_t>(value.size(), size - 1);
  std::copy_n(value.begin(), n, out);
  out[n] = L'\0';
  return static_cast<DWORD>(n);
}

// The value of the key, or none when the section or the key is missing.
std::optional<std::wstring> LookUp(const IniText& ini, LPCWSTR section, LPCWSTR key) {
  auto header = FindSection(ini, Fold(section));
  if (!header) return std::nullopt;
  auto line = FindKey(ini, *header, Fold(key));
  if (!line) return std::nullopt;
  return Utf8::ToWide(ParseLine(ini.lines[*line]).value, Utf8::Malformed::MaximalSubpart);
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR out, DWORD size,
                               LPCWSTR fileName) {
  if (!out || size == 0) return 0;
  IniText ini = fileName ? ReadIni(PathUtil::ToNative(fileName)) : IniText{};
  if (!section) {
    std::vector<std::wstring> names;
    for (const auto& l : ini.lines) {
      ParsedLine p = ParseLine(l);
      if (p.kind == LineKind::Section && !p.name.empty())
        names.push_back(Utf8::ToWide(p.name, Utf8::Malformed::MaximalSubpart));
    }
    return CopyList(names, out, size);
  }
  if (!key) {
    std::vector<std::wstring> names;
    if (auto header = FindSection(ini, Fold(section))) {
      std::size_t end = SectionEnd(ini, *header);
      for (std::size_t i = *header + 1; i < end; ++i) {
        ParsedLine p = ParseLine(ini.lines[i]);
        if (p.kind == LineKind::Key && !p.name.empty())
          names.push_back(Utf8::ToWide(p.name, Utf8::Malformed::MaximalSubpart));
      }
    }
    return CopyList(names, out, size);
  }
  if (auto value = LookUp(ini, section, key)) return CopyValue(*value, out, size);
  // Windows drops trailing blanks of the default.
  std::wstring_view def = defaultValue ? defaultValue : L"";
  while (!def.empty() && (def.back() == L' ' || def.back() == L'\t')) def.remove_suffix(1);
  return CopyValue(def, out, size);
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName) {
  if (!section || !key || !fileName) return static_cast<UINT>(defaultValue);
  auto value = LookUp(ReadIni(PathUtil::ToNative(fileName)), section, key);
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);
  std::size_t i = 0;
  bool negative = false;
  if ((*value)[i] == L'-' || (*value)[i] == L'+') negative = (*value)[i++] == L'-';
  // Beyond 32 bits the number wraps, as Windows' does.
  UINT n = 0;
  for (; i < value->size() && (*value)[i] >= L'0' && (*value)[i] <= L'9'; ++i)
    n = n * 10u + static_cast<UINT>((*value)[i] - L'0');
  return negative ? 0u - n : n;
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName) {
  if (!section && !key && !value) return TRUE;  // "flush the cache": nothing is cached
  if (!section || !fileName) return FALSE;
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return FALSE;

  std::lock_guard<std::mutex> lock(g_writeMutex);
  const std::string path = PathUtil::ToNative(fileName);
  IniText ini = ReadIni(path);
  if (ini.unreadable) return FALSE;
  auto header = FindSection(ini, Fold(section));

  if (!key) {
    if (!header) return TRUE;
    ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(*header),
                    ini.lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(ini, *header)));
    return SaveIni(path, ini) ? TRUE : FALSE;
  }

  const std::string keyText = Utf8::FromWide(key);
  if (!header) {
    if (!value) return TRUE;
    ini.lines.push_back("[" + Utf8::FromWide(section) + "]");
    ini.lines.push_back(keyText + "=" + Utf8::FromWide(value));
    ini.trailingBreak = true;
    return SaveIni(path, ini) ? TRUE : FALSE;
  }

  if (auto line = FindKey(ini, *header, Fold(key))) {
    if (!value) {
      ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(*line));
    } else {
      // Keep the key as it is spelt in the file.
      std::string& text = ini.lines[*line];
      auto eq = text.find('=');
      std::string name = eq == std::string::npos ? std::string(Trim(text)) : std::string(Trim(text.substr(0, eq)));
      text = name + "=" + Utf8::FromWide(value);
    }
    return SaveIni(path, ini) ? TRUE : FALSE;
  }

  if (!value) return TRUE;
  // Insert after the section's last non-blank line, before blank lines that separate it from the next.
  std::size_t at = SectionEnd(ini, *header);
  while (at > *header + 1 && Trim(ini.lines[at - 1]).empty()) --at;
  if (at == ini.lines.size()) ini.trailingBreak = true;
  ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(at), keyText + "=" + Utf8::FromWide(value));
  return SaveIni(path, ini) ? TRUE : FALSE;
}
