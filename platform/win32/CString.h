// CString, CStringA: the MFC-like string classes with the members the code uses.
// CString is wide (UTF-32), CStringA narrow (UTF-8 = the ANSI code page here); each converts from
// the other through CP_ACP. Format follows MFC (see TextFormat.h); a format it refuses leaves the
// string empty.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/win32/wintypes.h"

// T is the string's own character type and YCHAR the opposite width, so one template serves both
// classes and each can take the other's text. The text lives in text_ alone; the members without a
// body here are defined elsewhere for the two instantiations named below.
template <typename T>
class CStringT {
 public:
  using XCHAR = T;
  using YCHAR = std::conditional_t<std::is_same_v<T, wchar_t>, char, wchar_t>;
  using PXSTR = T*;
  using PCXSTR = const T*;

  CStringT() = default;
  // Not explicit, so a literal or a C string can be passed where a string object is expected.
  CStringT(const T* text);  // null gives an empty string
  CStringT(const T* text, int length);
  // Explicit, so that a lone character or a number does not turn into a string by accident.
  explicit CStringT(T ch, int repeat = 1);
  // The length may change in the conversion: "é" is one wchar_t in a CString and two bytes in a
  // CStringA.
  CStringT(const YCHAR* text);  // code-page conversion
  CStringT(const CStringT<YCHAR>& other);

  CStringT& operator=(const T* text);
  CStringT& operator=(const YCHAR* text);
  CStringT& operator=(const CStringT<YCHAR>& other);
  CStringT& operator=(T ch);

  // Counts units of T, not visible characters, so "é" counts 2 in a CStringA.
  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  // The pointer belongs to the string and holds until the string is next changed or destroyed.
  const T* GetString() const { return text_.c_str(); }
  // Lets the object stand in for a const T* parameter. No such conversion happens for arguments
  // passed through "...", so hand GetString() to Format.
  operator const T*() const { return text_.c_str(); }
  // at() checks the range: an index equal to the length throws std::out_of_range, and so does a
  // negative one, which becomes a huge size_t.
  T GetAt(int index) const { return text_.at(static_cast<size_t>(index)); }
  T operator[](int index) const { return GetAt(index); }
  // Overwrites an existing character under the same range check as GetAt; it cannot lengthen the
  // string.
  void SetAt(int index, T ch) { text_.at(static_cast<size_t>(index)) = ch; }

  // A buffer of at least minLength characters plus a terminator; ReleaseBuffer(-1) takes the
  // length up to the first terminator.
  T* GetBuffer();
  T* GetBuffer(int minLength);
  T* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  void Format(const T* format, ...);
  void AppendFormat(const T* format, ...);
  void FormatV(const T* format, va_list args);
  void AppendFormatV(const T* format, va_list args);

  CStringT Left(int count) const;
  CStringT Right(int count) const;
  CStringT Mid(int first) const;
  CStringT Mid(int first, int count) const;

  // -1 when not found.
  int Find(T ch, int start = 0) const;
  int Find(const T* sub, int start = 0) const;
  int ReverseFind(T ch) const;

  // Number of replacements; the search goes on behind each inserted text.
  int Replace(T oldChar, T newChar);
  int Replace(const T* oldText, const T* newText);
  int Insert(int index, const T* text);
  int Insert(int index, T ch);
  int Delete(int index, int count = 1);
  int Remove(T ch);

  CStringT& Trim();
  CStringT& Trim(T target);
  CStringT& Trim(const T* targets);
  CStringT& TrimLeft();
  CStringT& TrimLeft(T target);
  CStringT& TrimLeft(const T* targets);
  CStringT& TrimRight();
  CStringT& TrimRight(T target);
  CStringT& TrimRight(const T* targets);

  CStringT& MakeLower();
  CStringT& MakeUpper();
  CStringT& MakeReverse();

  int Compare(const T* other) const;
  int CompareNoCase(const T* other) const;

  CStringT& Append(const T* text);
  CStringT& Append(const T* text, int length);
  CStringT& AppendChar(T ch);
  CStringT& operator+=(const CStringT& other);
  CStringT& operator+=(const T* text);
  CStringT& operator+=(const YCHAR* text);
  CStringT& operator+=(T ch);

  const std::basic_string<T>& str() const { return text_; }

 private:
  std::basic_string<T> text_;
};

// Keeps other translation units from instantiating the members again; they link against the one
// set built for wchar_t and char.
extern template class CStringT<wchar_t>;
extern template class CStringT<char>;

using CString = CStringT<wchar_t>;
using CStringW = CStringT<wchar_t>;
using CStringA = CStringT<char>;

// The + operators copy the left operand and append to the copy, so neither operand changes. Both
// sides must agree on T; for text of the other width use +=, which has an overload for it.
template <typename T>
CStringT<T> operator+(const CStringT<T>& a, const CStringT<T>& b) {
  CStringT<T> r(a);
  r += b;
  return r;
}
template <typename T>
CStringT<T> operator+(const CStringT<T>& a, const T* b) {
  CStringT<T> r(a);
  r += b;
  return r;
}
template <typename T>
CStringT<T> operator+(const T* a, const CStringT<T>& b) {
  CStringT<T> r(a);
  r += b;
  return r;
}
template <typename T>
CStringT<T> operator+(const CStringT<T>& a, T b) {
  CStringT<T> r(a);
  r += b;
  return r;
}
template <typename T>
CStringT<T> operator+(T a, const CStringT<T>& b) {
  CStringT<T> r(a);
  r += b;
  return r;
}

// Compares length and content, zeros inside the text included. Without these overloads the
// conversion to const T* would make == compare two addresses.
template <typename T>
bool operator==(const CStringT<T>& a, const CStringT<T>& b) { return a.str() == b.str(); }
template <typename T>
bool operator==(const CStringT<T>& a, const T* b) { return a.Compare(b) == 0; }
template <typename T>
bool operator==(const T* a, const CStringT<T>& b) { return b.Compare(a) == 0; }
template <typename T>
bool operator!=(const CStringT<T>& a, const CStringT<T>& b) { return !(a == b); }
template <typename T>
bool operator!=(const CStringT<T>& a, const T* b) { return !(a == b); }
template <typename T>
bool operator!=(const T* a, const CStringT<T>& b) { return !(a == b); }
// Orders by code unit without regard to language or case, so "Z" comes before "a".
template <typename T>
bool operator<(const CStringT<T>& a, const CStringT<T>& b) { return a.str() < b.str(); }
template <typename T>
bool operator<(const CStringT<T>& a, const T* b) { return a.Compare(b) < 0; }
// The operands are swapped to call Compare on the object, hence the reversed sign: a < b holds
// when b compares greater than a.
template <typename T>
bool operator<(const T* a, const CStringT<T>& b) { return b.Compare(a) > 0; }
template <typename T>
bool operator>(const CStringT<T>& a, const CStringT<T>& b) { return b < a; }
