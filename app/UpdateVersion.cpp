/*
 * Parses version texts into four numbers, orders them, and decides whether a download URL is
 * acceptable. Comparison goes through ParseVersionText, so a malformed text yields no order
 * instead of a guess. The wide overloads pass through Narrow, one byte per character, and then
 * share the narrow rules. VersionText works the other way, from one integer to dotted text.
 */
#include "app/UpdateVersion.h"

#include <cstdio>
#include <strings.h>

#include "app/ProgramVersion.h"

namespace {

std::string Narrow(std::wstring_view text) {
  std::string out;
  for (wchar_t c : text) {
    // Every accepted character is ASCII; anything else is kept as a byte that no rule accepts.
    out.push_back(c >= 0 && c < 0x80 ? static_cast<char>(c) : '\x7f');
  }
  return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && ::strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  if (!host.starts_with("127.")) return false;
  for (char c : host.substr(4)) {
    if (!(c >= '0' && c <= '9') && c != '.') return false;
  }
  return true;
}

}  // namespace

std::optional<VersionNumbers> ParseVersionText(std::string_view text) {
  VersionNumbers numbers{};
  std::size_t part = 0, digits = 0;
  std::uint32_t value = 0;
  for (char c : text) {
    if (c == '.') {
      // Refuses an empty number ("1..2") and a fourth dot, so part never passes 3, the last index.
      if (digits == 0 || part == 3) return std::nullopt;
      numbers[part++] = value;
      value = 0;
      digits = 0;
    } else if (c >= '0' && c <= '9' && digits < 9) {
      // Nine digits reach at most 999999999, which fits 32 bits; a tenth digit falls to the
      // refusal below.
      value = value * 10 + static_cast<std::uint32_t>(c - '0');
      ++digits;
    } else {
      return std::nullopt;
    }
  }
  // No dot follows the last number, so it is stored only here. "1.2.3" arrives with part 2, and
  // "1.2.3." with digits 0.
  if (part != 3 || digits == 0) return std::nullopt;
  numbers[3] = value;
  return numbers;
}

std::optional<VersionNumbers> ParseVersionText(std::wstring_view text) { return ParseVersionText(Narrow(text)); }

std::optional<int> CompareVersions(std::string_view a, std::string_view b) {
  const auto x = ParseVersionText(a);
  const auto y = ParseVersionText(b);
  if (!x || !y) return std::nullopt;
  for (std::size_t i = 0; i < 4; ++i) {
    if ((*x)[i] != (*y)[i]) return (*x)[i] < (*y)[i] ? -1 : 1;
  }
  return 0;
}

std::optional<int> CompareVersions(std::wstring_view a, std::wstring_view b) { return CompareVersions(Narrow(a), Narrow(b)); }

bool IsNewerThanProgram(std::wstring_view version) {
  const auto order = CompareVersions(version, std::wstring_view(GetProgramVersion().GetString()));
  return order && *order > 0;
}

std::wstring VersionText(std::int64_t v) {
  wchar_t text[64];
  std::swprintf(text, 64, L"%lld.%lld.%lld.%lld", static_cast<long long>(v / 1000),
                static_cast<long long>((v % 1000) / 100), static_cast<long long>((v % 100) / 10),
                static_cast<long long>(v % 10));
  return text;
}

bool IsAcceptableUpdateUrl(std::string_view url) {
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    // Also refuses the 0x7f that Narrow puts in place of non-ASCII characters.
    if (u <= 0x20 || u >= 0x7f || c == ',' || c == '"' || c == '\'' || c == '\\') return false;
  }
  bool https = false;
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    https = true;
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return false;  // no user information
  std::string_view host = authority;
  if (host.starts_with("[")) {
    // Keeps the brackets, so "[::1]:8080" gives "[::1]"; cutting at the first colon would leave
    // "[".
    host = host.substr(0, host.find(']') == std::string_view::npos ? host.size() : host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  if (host.empty()) return false;
  return https || IsLoopbackHost(host);
}

bool IsAcceptableUpdateUrl(std::wstring_view url) { return IsAcceptableUpdateUrl(Narrow(url)); }
