/*
 * Formats printf-style text with Windows' conventions for wide and narrow strings and for integer
 * sizes. One template walks the format for both character types: each conversion is parsed into a
 * small description, its argument is fetched at the size that description calls for, and the
 * result is appended. Numbers go through snprintf with a rebuilt format, while characters and
 * strings are converted and padded here. Parsing and rendering share one argument list, so each
 * must take exactly the arguments its conversion owns, in order.
 */
#include "platform/win32/TextFormat.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <type_traits>

#include "platform/win32/stringapiset.h"
#include "platform/win32/synchapi.h"

namespace {

std::wstring Convert(const char* text, size_t length) {
  if (length == 0) return {};
  const int n = static_cast<int>(length);
  // The first call only measures and the second fills. An explicit length is passed, so no
  // terminator is counted or written.
  const int needed = MultiByteToWideChar(CP_ACP, 0, text, n, nullptr, 0);
  std::wstring out(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, n, out.data(), needed);
  return out;
}

std::string Convert(const wchar_t* text, size_t length) {
  if (length == 0) return {};
  const int n = static_cast<int>(length);
  const int needed = WideCharToMultiByte(CP_ACP, 0, text, n, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, n, out.data(), needed, nullptr, nullptr);
  return out;
}

template <typename T>
size_t Length(const T* text) {
  return text ? std::char_traits<T>::length(text) : 0;
}

template <typename T>
void AppendAscii(std::basic_string<T>& out, const std::string& s) {
  // Going through unsigned char keeps a byte above 127 from turning negative when it is widened.
  for (char c : s) out.push_back(static_cast<T>(static_cast<unsigned char>(c)));
}

enum class Size { kInt, kChar, kShort, kLong, kLongLong, kSizeT, kMax, kPtrDiff, kLongDouble, kWide };

// One conversion: flags, width, precision, length modifier and the conversion letter.
struct Spec {
  std::string printf = "%";  // flags, width and precision for snprintf
  bool leftAlign = false;
  // In width and precision a negative value means that none was given.
  int width = -1;
  int precision = -1;
  Size size = Size::kInt;
  int conv = 0;
};

template <typename T>
bool ParseNumber(const T*& p, int& value) {
  value = 0;
  while (*p >= '0' && *p <= '9') {
    value = value * 10 + (*p++ - '0');
    // Checked after each digit, so a long run of digits is refused before the value can overflow.
    if (value > kMaxFormatField) return false;
  }
  return true;
}

Size ParseSize(const auto*& p) {
  if (p[0] == 'I' && p[1] == '6' && p[2] == '4') return p += 3, Size::kLongLong;
  if (p[0] == 'I' && p[1] == '3' && p[2] == '2') return p += 3, Size::kInt;
  if (p[0] == 'I') return ++p, Size::kSizeT;
  if (p[0] == 'h' && p[1] == 'h') return p += 2, Size::kChar;
  if (p[0] == 'h') return ++p, Size::kShort;
  if (p[0] == 'l' && p[1] == 'l') return p += 2, Size::kLongLong;
  if (p[0] == 'l') return ++p, Size::kLong;
  if (p[0] == 'w') return ++p, Size::kWide;
  if (p[0] == 'z') return ++p, Size::kSizeT;
  if (p[0] == 'j') return ++p, Size::kMax;
  if (p[0] == 't') return ++p, Size::kPtrDiff;
  if (p[0] == 'L') return ++p, Size::kLongDouble;
  return Size::kInt;
}

// Reads the conversion after '%'; false for a field beyond the bound.
template <typename T>
bool ParseSpec(const T*& p, va_list& args, Spec& spec) {
  // A leading 0 is taken as a flag here, so "%05d" yields the flag 0 and the width 5.
  while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') {
    if (*p == '-') spec.leftAlign = true;
    spec.printf.push_back(static_cast<char>(*p++));
  }
  if (*p == '*') {
    // A width from '*' is fetched before a precision from '*', and both before the value, matching
    // the order in which the caller passes them.
    spec.width = va_arg(args, int);
    if (spec.width < 0) {
      spec.leftAlign = true;
      // A negative width means left-aligned with the positive width. INT_MIN has no positive
      // counterpart in int, so it is replaced before negation could overflow.
      spec.width = spec.width == INT_MIN ? INT_MAX : -spec.width;
    }
    ++p;
  } else if (*p >= '0' && *p <= '9' && !ParseNumber(p, spec.width)) {
    return false;
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      spec.precision = va_arg(args, int);  // negative: as if none was given
      ++p;
    } else if (!ParseNumber(p, spec.precision)) {
      return false;
    }
  }
  // Catches values that came through '*', which ParseNumber never saw.
  if (spec.width > kMaxFormatField || spec.precision > kMaxFormatField) return false;
  // Added before the width is written, because flags must precede it: "%*d" with -5 becomes "%-5".
  if (spec.leftAlign && spec.printf.find('-') == std::string::npos) spec.printf.push_back('-');
  if (spec.width >= 0) spec.printf += std::to_string(spec.width);
  if (spec.precision >= 0) spec.printf += "." + std::to_string(spec.precision);
  spec.size = ParseSize(p);
  spec.conv = *p;
  // Never steps over the terminator, so a format that ends inside a conversion stops the caller's
  // loop.
  if (*p) ++p;
  return true;
}

template <typename V>
std::string Printf(const std::string& format, V value) {
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
  if (n < 0) return {};
  // snprintf returns the full length even when it cuts the text. Up to 511 characters fit beside
  // the terminator; longer text is printed again into a string of the exact size. That works
  // because value is a plain copy, not an argument list that has been used up.
  if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), format.c_str(), value);
  big.resize(static_cast<size_t>(n));
  return big;
}

std::string RenderInteger(Spec& spec, va_list& args) {
  const bool isSigned = spec.conv == 'd' || spec.conv == 'i';
  // Every integer is widened to 64 bits below, so "ll" fits whatever size the caller wrote.
  spec.printf += "ll";
  spec.printf.push_back(static_cast<char>(spec.conv));
  long long sv = 0;
  unsigned long long uv = 0;
  switch (spec.size) {
    case Size::kLongLong:
    case Size::kMax:
      if (isSigned) sv = va_arg(args, long long); else uv = va_arg(args, unsigned long long);
      break;
    case Size::kSizeT:
    case Size::kPtrDiff:
      // On 64-bit Linux long is as wide as a pointer, which suits size and difference types.
      if (isSigned) sv = va_arg(args, long); else uv = va_arg(args, unsigned long);
      break;
    case Size::kLong:  // long is 32 bits in the Windows-era code (LONG, DWORD)
      // Reading the native long here would take 64 bits where the caller passed 32.
      if (isSigned) sv = va_arg(args, int); else uv = va_arg(args, unsigned);
      break;
    case Size::kShort:
      // Small types arrive promoted to int, so the cast cuts them back: 70000 with "%hd" prints
      // 4464, and 0x1FF with "%hhx" prints ff.
      if (isSigned) sv = static_cast<short>(va_arg(args, int)); else uv = static_cast<unsigned short>(va_arg(args, unsigned));
      break;
    case Size::kChar:
      if (isSigned) sv = static_cast<signed char>(va_arg(args, int)); else uv = static_cast<unsigned char>(va_arg(args, unsigned));
      break;
    default:
      if (isSigned) sv = va_arg(args, int); else uv = va_arg(args, unsigned);
      break;
  }
  return isSigned ? Printf(spec.printf, sv) : Printf(spec.printf, uv);
}

std::string RenderFloat(Spec& spec, va_list& args) {
  if (spec.size == Size::kLongDouble) {
    // The L must stand before the letter and match the long double fetched, since snprintf reads
    // its argument by it.
    spec.printf.push_back('L');
    spec.printf.push_back(static_cast<char>(spec.conv));
    return Printf(spec.printf, va_arg(args, long double));
  }
  spec.printf.push_back(static_cast<char>(spec.conv));
  // A float argument arrives as a double, so no separate case is needed.
  return Printf(spec.printf, va_arg(args, double));
}

template <typename T>
void AppendPadded(std::basic_string<T>& out, std::basic_string<T> text, const Spec& spec, bool cut) {
  // Cutting comes before padding, and both count characters of the output type. "%-6.3s" with
  // "abcdef" gives "abc" and three blanks.
  if (cut && spec.precision >= 0 && static_cast<size_t>(spec.precision) < text.size())
    text.resize(static_cast<size_t>(spec.precision));
  const size_t pad =
      spec.width > 0 && static_cast<size_t>(spec.width) > text.size() ? static_cast<size_t>(spec.width) - text.size() : 0;
  if (!spec.leftAlign) out.append(pad, static_cast<T>(' '));
  out += text;
  if (spec.leftAlign) out.append(pad, static_cast<T>(' '));
}

// %c is the format's own width, %C the other one; h and l/w force narrow and wide.
template <typename T>
bool WideArgument(const Spec& spec, int ownLetter) {
  // In a wide format %s is wide and %S narrow; in a narrow format it is the other way round. The
  // modifiers below then override this, so "%hs" is narrow and "%ls" wide in both.
  bool wide = (spec.conv == ownLetter) == std::is_same_v<T, wchar_t>;
  if (spec.size == Size::kShort) wide = false;
  if (spec.size == Size::kLong || spec.size == Size::kWide) wide = true;
  return wide;
}

template <typename T>
std::basic_string<T> RenderChar(const Spec& spec, va_list& args) {
  const int v = va_arg(args, int);
  if (WideArgument<T>(spec, 'c')) {
    const wchar_t w = static_cast<wchar_t>(v);
    // if constexpr is required, as the two branches return different string types and only one
    // compiles for each T.
    if constexpr (std::is_same_v<T, wchar_t>) return std::wstring(1, w); else return Convert(&w, 1);
  }
  const char c = static_cast<char>(v);
  if constexpr (std::is_same_v<T, wchar_t>) return Convert(&c, 1); else return std::string(1, c);
}

template <typename T>
std::basic_string<T> RenderString(const Spec& spec, va_list& args) {
  const void* p = va_arg(args, const void*);
  if (p == nullptr) {
    std::basic_string<T> s;
    // The placeholder is cut and padded like any other string, so "%.3s" gives "(nu".
    AppendAscii(s, "(null)");
    return s;
  }
  const bool wide = WideArgument<T>(spec, 's');
  if constexpr (std::is_same_v<T, wchar_t>) {
    if (wide) return std::wstring(static_cast<const wchar_t*>(p));
    const char* n = static_cast<const char*>(p);
    return Convert(n, Length(n));
  } else {
    if (!wide) return std::string(static_cast<const char*>(p));
    const wchar_t* w = static_cast<const wchar_t*>(p);
    return Convert(w, Length(w));
  }
}

template <typename T>
bool FormatAny(std::basic_string<T>& out, const T* format, va_list args) {
  // The output is cleared first, so neither the format nor a string argument may point into it.
  out.clear();
  if (format == nullptr) return true;
  va_list list;
  // The copy leaves the caller's list alone. It is also a true local va_list: where that type is
  // an array, the parameter has decayed to a pointer and would not bind to the helpers' va_list&.
  va_copy(list, args);
  const T* p = format;
  bool ok = true;
  while (*p) {
    if (*p != '%') {
      out.push_back(*p++);
      continue;
    }
    ++p;
    if (*p == '%') {
      out.push_back(*p++);
      continue;
    }
    Spec spec;
    if (!ParseSpec(p, list, spec)) {
      ok = false;
      // Leaves the loop instead of returning, so that va_end still runs.
      break;
    }
    switch (spec.conv) {
      case 0:
        break;
      case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
        AppendAscii(out, RenderInteger(spec, list));
        break;
      case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
        AppendAscii(out, RenderFloat(spec, list));
        break;
      case 'p':
        spec.printf += "p";
        AppendAscii(out, Printf(spec.printf, va_arg(list, void*)));
        break;
      case 'c': case 'C':
        AppendPadded(out, RenderChar<T>(spec, list), spec, false);
        break;
      case 's': case 'S':
        AppendPadded(out, RenderString<T>(spec, list), spec, true);
        break;
      case 'n':
        // Writing through an argument is never wanted; the pointer is consumed and ignored.
        (void)va_arg(list, void*);
        break;
      default:
        // An unknown letter is printed as itself and takes no value, so "%y" gives "y".
        out.push_back(static_cast<T>(spec.conv));
        break;
    }
    // The format ended after '%' or its modifiers. The break inside the switch left only the
    // switch; this one ends the loop, keeping the text so far and reporting success.
    if (spec.conv == 0) break;
  }
  va_end(list);
  if (!ok) {
    // A refused format yields no partial text.
    out.clear();
    OutputDebugStringA("format refused: a width or precision beyond the bound\n");
  }
  return ok;
}

}  // namespace

bool FormatText(std::wstring& out, const wchar_t* format, va_list args) { return FormatAny(out, format, args); }
bool FormatText(std::string& out, const char* format, va_list args) { return FormatAny(out, format, args); }
