/*
 * Three independent functions that share no state replace, cut out and format wide text, answering
 * null pointers or absent markers with unchanged or empty text rather than an error.
 */
#include "app/text/StringHelpers.h"

#include <ctime>
#include <cwchar>
#include <vector>

void ReplaceAll(std::wstring& text, const wchar_t* from, const wchar_t* to) {
  // An empty from would match at every position and the loop would never end.
  if (from == nullptr || to == nullptr || *from == 0) return;
  const std::wstring target(from);
  const std::wstring replacement(to);
  size_t pos = 0;
  while ((pos = text.find(target, pos)) != std::wstring::npos) {
    text.replace(pos, target.size(), replacement);
    // Stepping over the inserted text lets to contain from: replacing "a" by "aa" turns "aba" into
    // "aabaa" and stops.
    pos += replacement.size();
  }
}

std::wstring ExtractBetween(const wchar_t* text, const wchar_t* begin, const wchar_t* end) {
  if (text == nullptr || begin == nullptr || end == nullptr) return {};
  const std::wstring whole(text);
  const size_t first = whole.find(begin);
  if (first == std::wstring::npos) return {};
  const size_t start = first + std::wcslen(begin);
  // Searching from start lets both markers be equal: with "|" twice, "a|b|c" gives start 2, stop 3
  // and "b".
  const size_t stop = whole.find(end, start);
  if (stop == std::wstring::npos) return {};
  return whole.substr(start, stop - start);
}

CString FormatTime(std::int64_t time, const wchar_t* format) {
  if (format == nullptr || *format == 0) return {};
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return {};
  // wcsftime gives 0 both for an empty result and for a too small buffer: grow a few times.
  for (size_t size = 32; size <= 4096; size *= 2) {
    std::vector<wchar_t> buffer(size, L'\0');
    const size_t n = std::wcsftime(buffer.data(), size, format, &local);
    if (n > 0) return CString(buffer.data(), static_cast<int>(n));
  }
  return {};
}
