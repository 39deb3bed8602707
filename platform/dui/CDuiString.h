// The toolkit's wide string: a std::wstring with the operations the window code calls.
#pragma once

#include <string>

#include "platform/win32/wintypes.h"

// Implicit conversions to and from const wchar_t* let it stand in for a raw string in calls and
// comparisons. It owns its characters through the std::wstring, so copies are independent.
class CDuiString {
 public:
  CDuiString() = default;
  // Null becomes an empty string, so m_text never has to be checked for a missing value.
  CDuiString(const wchar_t* text) : m_text(text ? text : L"") {}
  CDuiString(const wchar_t* text, int length);
  CDuiString(std::wstring text) : m_text(std::move(text)) {}
  CDuiString(wchar_t ch) : m_text(1, ch) {}

  const wchar_t* GetData() const { return m_text.c_str(); }
  // The pointer refers to the internal buffer; changing or destroying the string invalidates it.
  operator const wchar_t*() const { return m_text.c_str(); }
  const std::wstring& str() const { return m_text; }
  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  // Clears the text, whereas IsEmpty only asks.
  void Empty() { m_text.clear(); }
  wchar_t GetAt(int index) const;
  void SetAt(int index, wchar_t ch);
  void Append(const wchar_t* text);
  void Assign(const wchar_t* text, int length = -1);

  CDuiString& operator=(const wchar_t* text);
  CDuiString& operator=(const std::wstring& text);
  CDuiString& operator+=(const wchar_t* text);
  CDuiString& operator+=(const CDuiString& text);
  CDuiString& operator+=(wchar_t ch);
  CDuiString operator+(const wchar_t* text) const;
  CDuiString operator+(const CDuiString& text) const;
  // Goes through Compare, which stops at the first terminator. The overload for two CDuiString
  // objects compares the full stored lengths, so they can differ on text with an embedded null
  // character.
  bool operator==(const wchar_t* text) const { return Compare(text) == 0; }
  bool operator==(const CDuiString& text) const { return m_text == text.m_text; }
  bool operator!=(const wchar_t* text) const { return Compare(text) != 0; }
  // Orders by character value, case-sensitively, which is enough for use as a key in a sorted
  // container.
  bool operator<(const CDuiString& other) const { return m_text < other.m_text; }

  int Compare(const wchar_t* text) const;
  int CompareNoCase(const wchar_t* text) const;
  void MakeUpper();
  void MakeLower();
  CDuiString Left(int length) const;
  CDuiString Mid(int pos, int length = -1) const;
  CDuiString Right(int length) const;
  int Find(wchar_t ch, int pos = 0) const;
  int Find(const wchar_t* text, int pos = 0) const;
  int ReverseFind(wchar_t ch) const;
  int Replace(const wchar_t* from, const wchar_t* to);
  // CString's rules (%s is a wide text); -1 and an empty string for a refused format.
  int Format(const wchar_t* format, ...);

  // UTF-8 forms for the libraries underneath; FromUtf8 turns each malformed subpart into U+FFFD.
  std::string ToUtf8() const;
  static CDuiString FromUtf8(const char* text);

 private:
  std::wstring m_text;
};

// Lets a literal stand on the left of a CDuiString, which the member operators can't do.
inline CDuiString operator+(const wchar_t* a, const CDuiString& b) { return CDuiString(a) + b; }
