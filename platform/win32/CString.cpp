#include "platform/win32/CString.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "platform/win32/TextFormat.h"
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
  std::basic_string<T> out;
  FormatText(out, format, copy);  // a refused format leaves the string empty
  va_end(copy);
  text_ = std::move(out);
}

template <typename T>
void CStringT<T>::AppendFormatV(const T* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  std::basic_string<T> out;
  if (FormatText(out, format, copy)) text_ += out;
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
