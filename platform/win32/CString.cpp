#include "platform/win32/CString.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "platform/win32/stringapiset.h"

namespace {

std::wstring Convert(const char* text, size_t length) {
  if (length == 0) return {};
  const int n = static_cast<int>(length);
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

wchar_t Lower(wchar_t c) { return static_cast<wchar_t>(g_unichar_tolower(static_cast<gunichar>(c))); }
wchar_t Upper(wchar_t c) { return static_cast<wchar_t>(g_unichar_toupper(static_cast<gunichar>(c))); }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

template <typename T>
bool IsSpace(T c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// --- MFC-style formatting --------------------------------------------------------------------
// Each conversion is parsed here; numbers go through snprintf with the same flags, texts are
// converted and padded here, so the result does not depend on the C locale.

template <typename T>
void AppendAscii(std::basic_string<T>& out, const char* s, size_t n) {
  for (size_t i = 0; i < n; ++i) out.push_back(static_cast<T>(static_cast<unsigned char>(s[i])));
}

template <typename T>
void AppendText(std::basic_string<T>& out, const std::basic_string<T>& text, bool leftAlign, int width,
                int precision) {
  std::basic_string<T> t = text;
  if (precision >= 0 && static_cast<size_t>(precision) < t.size()) t.resize(static_cast<size_t>(precision));
  const size_t pad = width > 0 && static_cast<size_t>(width) > t.size() ? static_cast<size_t>(width) - t.size() : 0;
  if (!leftAlign) out.append(pad, static_cast<T>(' '));
  out += t;
  if (leftAlign) out.append(pad, static_cast<T>(' '));
}

template <typename T>
std::basic_string<T> StringArg(const void* p, bool argIsWide) {
  if (p == nullptr) {
    std::basic_string<T> s;
    AppendAscii(s, "(null)", 6);
    return s;
  }
  if constexpr (std::is_same_v<T, wchar_t>) {
    if (argIsWide) return std::wstring(static_cast<const wchar_t*>(p));
    const char* n = static_cast<const char*>(p);
    return Convert(n, Length(n));
  } else {
    if (!argIsWide) return std::string(static_cast<const char*>(p));
    const wchar_t* w = static_cast<const wchar_t*>(p);
    return Convert(w, Length(w));
  }
}

template <typename T>
std::basic_string<T> FormatText(const T* format, va_list args) {
  std::basic_string<T> out;
  if (format == nullptr) return out;
  constexpr bool kWide = std::is_same_v<T, wchar_t>;
  const T* p = format;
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
    std::string spec = "%";
    bool leftAlign = false;
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') {
      if (*p == '-') leftAlign = true;
      spec.push_back(static_cast<char>(*p++));
    }
    int width = -1;
    if (*p == '*') {
      width = va_arg(args, int);
      if (width < 0) {
        leftAlign = true;
        width = -width;
      }
      ++p;
    } else {
      while (*p >= '0' && *p <= '9') width = (width < 0 ? 0 : width * 10) + (*p++ - '0');
    }
    int precision = -1;
    if (*p == '.') {
      ++p;
      precision = 0;
      if (*p == '*') {
        precision = va_arg(args, int);
        ++p;
      } else {
        while (*p >= '0' && *p <= '9') precision = precision * 10 + (*p++ - '0');
      }
    }
    if (leftAlign && spec.find('-') == std::string::npos) spec.push_back('-');
    if (width >= 0) spec += std::to_string(width);
    if (precision >= 0) spec += "." + std::to_string(precision);
    // Length modifiers.
    enum class Size { kInt, kChar, kShort, kLong, kLongLong, kSizeT, kMax, kPtrDiff, kLongDouble, kWide } size =
        Size::kInt;
    if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
      size = Size::kLongLong;
      p += 3;
    } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
      p += 3;
    } else if (p[0] == 'I') {
      size = Size::kSizeT;
      ++p;
    } else if (p[0] == 'h' && p[1] == 'h') {
      size = Size::kChar;
      p += 2;
    } else if (p[0] == 'h') {
      size = Size::kShort;
      ++p;
    } else if (p[0] == 'l' && p[1] == 'l') {
      size = Size::kLongLong;
      p += 2;
    } else if (p[0] == 'l') {
      size = Size::kLong;
      ++p;
    } else if (p[0] == 'w') {
      size = Size::kWide;
      ++p;
    } else if (p[0] == 'z') {
      size = Size::kSizeT;
      ++p;
    } else if (p[0] == 'j') {
      size = Size::kMax;
      ++p;
    } else if (p[0] == 't') {
      size = Size::kPtrDiff;
      ++p;
    } else if (p[0] == 'L') {
      size = Size::kLongDouble;
      ++p;
    }
    const T conv = *p;
    if (conv == 0) break;
    ++p;
    char buffer[512];
    int n = 0;
    switch (conv) {
      case 'd':
      case 'i':
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        const bool isSigned = conv == 'd' || conv == 'i';
        spec += "ll";
        spec.push_back(static_cast<char>(conv));
        long long sv = 0;
        unsigned long long uv = 0;
        switch (size) {
          case Size::kLongLong:
          case Size::kMax:
            if (isSigned) sv = va_arg(args, long long); else uv = va_arg(args, unsigned long long);
            break;
          case Size::kSizeT:
          case Size::kPtrDiff:
            if (isSigned) sv = va_arg(args, long); else uv = va_arg(args, unsigned long);
            break;
          case Size::kLong:  // long is 32 bits in the Windows-era code (LONG, DWORD)
            if (isSigned) sv = va_arg(args, int); else uv = va_arg(args, unsigned);
            break;
          case Size::kShort:
            if (isSigned) sv = static_cast<short>(va_arg(args, int)); else uv = static_cast<unsigned short>(va_arg(args, unsigned));
            break;
          case Size::kChar:
            if (isSigned) sv = static_cast<signed char>(va_arg(args, int)); else uv = static_cast<unsigned char>(va_arg(args, unsigned));
            break;
          default:
            if (isSigned) sv = va_arg(args, int); else uv = va_arg(args, unsigned);
            break;
        }
        n = isSigned ? std::snprintf(buffer, sizeof(buffer), spec.c_str(), sv)
                     : std::snprintf(buffer, sizeof(buffer), spec.c_str(), uv);
        break;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
      case 'a':
      case 'A': {
        spec.push_back(static_cast<char>(conv));
        if (size == Size::kLongDouble) {
          spec.insert(spec.size() - 1, "L");
          n = std::snprintf(buffer, sizeof(buffer), spec.c_str(), va_arg(args, long double));
        } else {
          n = std::snprintf(buffer, sizeof(buffer), spec.c_str(), va_arg(args, double));
        }
        break;
      }
      case 'p':
        spec += "p";
        n = std::snprintf(buffer, sizeof(buffer), spec.c_str(), va_arg(args, void*));
        break;
      case 'c':
      case 'C': {
        // %c is the format's own width, %C the other one; h and l/w force narrow and wide.
        bool wideArg = (conv == 'c') == kWide;
        if (size == Size::kShort) wideArg = false;
        if (size == Size::kLong || size == Size::kWide) wideArg = true;
        const int v = va_arg(args, int);
        std::basic_string<T> one;
        if (wideArg) {
          const wchar_t w = static_cast<wchar_t>(v);
          if constexpr (kWide) one.push_back(w); else one = Convert(&w, 1);
        } else {
          const char c = static_cast<char>(v);
          if constexpr (kWide) one = Convert(&c, 1); else one.push_back(c);
        }
        AppendText(out, one, leftAlign, width, -1);
        continue;
      }
      case 's':
      case 'S': {
        bool wideArg = (conv == 's') == kWide;
        if (size == Size::kShort) wideArg = false;
        if (size == Size::kLong || size == Size::kWide) wideArg = true;
        const void* arg = va_arg(args, const void*);
        AppendText(out, StringArg<T>(arg, wideArg), leftAlign, width, precision);
        continue;
      }
      case 'n':
        // Writing through an argument is never wanted; the pointer is consumed and ignored.
        (void)va_arg(args, void*);
        continue;
      default:
        out.push_back(conv);
        continue;
    }
    if (n > 0) AppendAscii(out, buffer, std::min(static_cast<size_t>(n), sizeof(buffer) - 1));
  }
  return out;
}

}  // namespace

template <typename T>
CStringT<T>::CStringT(const T* text) : text_(text ? text : std::basic_string<T>()) {}

template <typename T>
CStringT<T>::CStringT(const T* text, int length) {
  if (text && length > 0) text_.assign(text, static_cast<size_t>(length));
}

template <typename T>
CStringT<T>::CStringT(T ch, int repeat) {
  if (repeat > 0) text_.assign(static_cast<size_t>(repeat), ch);
}

template <typename T>
CStringT<T>::CStringT(const YCHAR* text) : text_(Convert(text, Length(text))) {}

template <typename T>
CStringT<T>::CStringT(const CStringT<YCHAR>& other)
    : text_(Convert(other.GetString(), static_cast<size_t>(other.GetLength()))) {}

template <typename T>
CStringT<T>& CStringT<T>::operator=(const T* text) {
  text_ = text ? text : std::basic_string<T>();
  return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::operator=(const YCHAR* text) {
  text_ = Convert(text, Length(text));
  return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::operator=(const CStringT<YCHAR>& other) {
  text_ = Convert(other.GetString(), static_cast<size_t>(other.GetLength()));
  return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::operator=(T ch) {
  text_.assign(1, ch);
  return *this;
}

template <typename T>
T* CStringT<T>::GetBuffer() {
  return text_.data();
}

template <typename T>
T* CStringT<T>::GetBuffer(int minLength) {
  if (minLength > 0 && static_cast<size_t>(minLength) > text_.size()) text_.resize(static_cast<size_t>(minLength));
  return text_.data();
}

template <typename T>
T* CStringT<T>::GetBufferSetLength(int length) {
  text_.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return text_.data();
}

template <typename T>
void CStringT<T>::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    const size_t end = text_.find(T(0));
    if (end != std::basic_string<T>::npos) text_.resize(end);
  } else if (static_cast<size_t>(newLength) <= text_.size()) {
    text_.resize(static_cast<size_t>(newLength));
  }
}

template <typename T>
void CStringT<T>::Format(const T* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

template <typename T>
void CStringT<T>::AppendFormat(const T* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

template <typename T>
void CStringT<T>::FormatV(const T* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  text_ = FormatText(format, copy);
  va_end(copy);
}

template <typename T>
void CStringT<T>::AppendFormatV(const T* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  text_ += FormatText(format, copy);
  va_end(copy);
}

template <typename T>
CStringT<T> CStringT<T>::Left(int count) const {
  if (count <= 0) return {};
  return CStringT(text_.data(), static_cast<int>(std::min(text_.size(), static_cast<size_t>(count))));
}

template <typename T>
CStringT<T> CStringT<T>::Right(int count) const {
  if (count <= 0) return {};
  const size_t n = std::min(text_.size(), static_cast<size_t>(count));
  return CStringT(text_.data() + (text_.size() - n), static_cast<int>(n));
}

template <typename T>
CStringT<T> CStringT<T>::Mid(int first) const {
  return Mid(first, GetLength());
}

template <typename T>
CStringT<T> CStringT<T>::Mid(int first, int count) const {
  if (first < 0) first = 0;
  if (count <= 0 || static_cast<size_t>(first) >= text_.size()) return {};
  const size_t n = std::min(text_.size() - static_cast<size_t>(first), static_cast<size_t>(count));
  return CStringT(text_.data() + first, static_cast<int>(n));
}

template <typename T>
int CStringT<T>::Find(T ch, int start) const {
  if (start < 0 || static_cast<size_t>(start) > text_.size()) return -1;
  const size_t pos = text_.find(ch, static_cast<size_t>(start));
  return pos == std::basic_string<T>::npos ? -1 : static_cast<int>(pos);
}

template <typename T>
int CStringT<T>::Find(const T* sub, int start) const {
  if (sub == nullptr || start < 0 || static_cast<size_t>(start) > text_.size()) return -1;
  const size_t pos = text_.find(sub, static_cast<size_t>(start));
  return pos == std::basic_string<T>::npos ? -1 : static_cast<int>(pos);
}

template <typename T>
int CStringT<T>::ReverseFind(T ch) const {
  const size_t pos = text_.rfind(ch);
  return pos == std::basic_string<T>::npos ? -1 : static_cast<int>(pos);
}

template <typename T>
int CStringT<T>::Replace(T oldChar, T newChar) {
  int count = 0;
  for (T& c : text_) {
    if (c == oldChar) {
      c = newChar;
      ++count;
    }
  }
  return count;
}

template <typename T>
int CStringT<T>::Replace(const T* oldText, const T* newText) {
  const size_t oldLength = Length(oldText);
  if (oldLength == 0) return 0;
  const std::basic_string<T> replacement = newText ? newText : std::basic_string<T>();
  int count = 0;
  size_t pos = 0;
  while ((pos = text_.find(oldText, pos, oldLength)) != std::basic_string<T>::npos) {
    text_.replace(pos, oldLength, replacement);
    pos += replacement.size();
    ++count;
  }
  return count;
}

template <typename T>
int CStringT<T>::Insert(int index, const T* text) {
  index = std::clamp(index, 0, GetLength());
  if (text) text_.insert(static_cast<size_t>(index), text);
  return GetLength();
}

template <typename T>
int CStringT<T>::Insert(int index, T ch) {
  index = std::clamp(index, 0, GetLength());
  text_.insert(text_.begin() + index, ch);
  return GetLength();
}

template <typename T>
int CStringT<T>::Delete(int index, int count) {
  if (index < 0) index = 0;
  if (count > 0 && index < GetLength()) text_.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return GetLength();
}

template <typename T>
int CStringT<T>::Remove(T ch) {
  const size_t before = text_.size();
  text_.erase(std::remove(text_.begin(), text_.end(), ch), text_.end());
  return static_cast<int>(before - text_.size());
}

template <typename T>
CStringT<T>& CStringT<T>::Trim() {
  return TrimRight().TrimLeft();
}
template <typename T>
CStringT<T>& CStringT<T>::Trim(T target) {
  return TrimRight(target).TrimLeft(target);
}
template <typename T>
CStringT<T>& CStringT<T>::Trim(const T* targets) {
  return TrimRight(targets).TrimLeft(targets);
}

template <typename T>
CStringT<T>& CStringT<T>::TrimLeft() {
  size_t i = 0;
  while (i < text_.size() && IsSpace(text_[i])) ++i;
  text_.erase(0, i);
  return *this;
}
template <typename T>
CStringT<T>& CStringT<T>::TrimLeft(T target) {
  size_t i = 0;
  while (i < text_.size() && text_[i] == target) ++i;
  text_.erase(0, i);
  return *this;
}
template <typename T>
CStringT<T>& CStringT<T>::TrimLeft(const T* targets) {
  if (targets == nullptr) return *this;
  const size_t i = text_.find_first_not_of(targets);
  text_.erase(0, i == std::basic_string<T>::npos ? text_.size() : i);
  return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::TrimRight() {
  size_t n = text_.size();
  while (n > 0 && IsSpace(text_[n - 1])) --n;
  text_.resize(n);
  return *this;
}
template <typename T>
CStringT<T>& CStringT<T>::TrimRight(T target) {
  size_t n = text_.size();
  while (n > 0 && text_[n - 1] == target) --n;
  text_.resize(n);
  return *this;
}
template <typename T>
CStringT<T>& CStringT<T>::TrimRight(const T* targets) {
  if (targets == nullptr) return *this;
  const size_t i = text_.find_last_not_of(targets);
  text_.resize(i == std::basic_string<T>::npos ? 0 : i + 1);
  return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::MakeLower() {
  for (T& c : text_) c = Lower(c);
  return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::MakeUpper() {
  for (T& c : text_) c = Upper(c);
  return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::MakeReverse() {
  std::reverse(text_.begin(), text_.end());
  return *this;
}

template <typename T>
int CStringT<T>::Compare(const T* other) const {
  return text_.compare(other ? other : std::basic_string<T>().c_str());
}

template <typename T>
int CStringT<T>::CompareNoCase(const T* other) const {
  const T empty = 0;
  const T* o = other ? other : &empty;
  size_t i = 0;
  for (;; ++i) {
    const T a = i < text_.size() ? Lower(text_[i]) : T(0);
    const T b = Lower(o[i]);
    if (a != b) return a < b ? -1 : 1;
    if (a == 0) return 0;
  }
}

template <typename T>
CStringT<T>& CStringT<T>::Append(const T* text) {
  if (text) text_ += text;
  return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::Append(const T* text, int length) {
  if (text && length > 0) text_.append(text, static_cast<size_t>(length));
  return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::AppendChar(T ch) {
  text_.push_back(ch);
  return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::operator+=(const CStringT& other) {
  text_ += other.text_;
  return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::operator+=(const T* text) {
  return Append(text);
}

template <typename T>
CStringT<T>& CStringT<T>::operator+=(const YCHAR* text) {
  text_ += Convert(text, Length(text));
  return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::operator+=(T ch) {
  text_.push_back(ch);
  return *this;
}

template class CStringT<wchar_t>;
template class CStringT<char>;
