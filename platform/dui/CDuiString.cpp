/*
 * Implements the wide string on top of a std::wstring, with integer positions and -1 for "not
 * found" or "to the end". Null pointers count as empty text and out-of-range positions are clamped
 * or ignored, so callers need not check before a call. The substring and search methods translate
 * these conventions into the size_t and npos of the standard class. Conversion to and from UTF-8
 * is left to the Utf8 helpers.
 */
#include "platform/dui/CDuiString.h"

#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "platform/win32/TextFormat.h"
#include "platform/win32/Utf8.h"

CDuiString::CDuiString(const wchar_t* text, int length) { Assign(text, length); }

wchar_t CDuiString::GetAt(int index) const {
  if (index < 0 || index >= GetLength()) return 0;
  return m_text[static_cast<size_t>(index)];
}

void CDuiString::SetAt(int index, wchar_t ch) {
  if (index >= 0 && index < GetLength()) m_text[static_cast<size_t>(index)] = ch;
}

void CDuiString::Append(const wchar_t* text) {
  if (text) m_text += text;
}

// A negative length takes the text up to its terminator. Otherwise length is an upper bound and a
// terminator ends the copy sooner: 5 characters of "ab" still give "ab", without reading past its
// end.
void CDuiString::Assign(const wchar_t* text, int length) {
  if (!text) {
    m_text.clear();
    return;
  }
  if (length < 0) {
    m_text = text;
    return;
  }
  size_t n = 0;
  while (n < static_cast<size_t>(length) && text[n]) ++n;
  m_text.assign(text, n);
}

CDuiString& CDuiString::operator=(const wchar_t* text) {
  m_text = text ? text : L"";
  return *this;
}

CDuiString& CDuiString::operator=(const std::wstring& text) {
  m_text = text;
  return *this;
}

CDuiString& CDuiString::operator+=(const wchar_t* text) {
  Append(text);
  return *this;
}

CDuiString& CDuiString::operator+=(const CDuiString& text) {
  m_text += text.m_text;
  return *this;
}

CDuiString& CDuiString::operator+=(wchar_t ch) {
  m_text += ch;
  return *this;
}

CDuiString CDuiString::operator+(const wchar_t* text) const {
  CDuiString out(*this);
  out.Append(text);
  return out;
}

CDuiString CDuiString::operator+(const CDuiString& text) const { return CDuiString(m_text + text.m_text); }

int CDuiString::Compare(const wchar_t* text) const { return std::wcscmp(m_text.c_str(), text ? text : L""); }

// Folds one character at a time and compares the folded values, giving -1, 0 or 1. The shorter
// text loses because its terminator folds to 0, below any other character.
int CDuiString::CompareNoCase(const wchar_t* text) const {
  if (!text) text = L"";
  const wchar_t* a = m_text.c_str();
  for (;; ++a, ++text) {
    const wint_t ca = std::towlower(static_cast<wint_t>(*a));
    const wint_t cb = std::towlower(static_cast<wint_t>(*text));
    if (ca != cb) return ca < cb ? -1 : 1;
    // Both sides are equal here, so a zero means that both texts ended together.
    if (ca == 0) return 0;
  }
}

void CDuiString::MakeUpper() {
  for (auto& c : m_text) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

void CDuiString::MakeLower() {
  for (auto& c : m_text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

CDuiString CDuiString::Left(int length) const {
  if (length < 0) length = 0;
  // substr limits the count itself, so a length beyond the end returns the whole text.
  return CDuiString(m_text.substr(0, static_cast<size_t>(length)));
}

CDuiString CDuiString::Mid(int pos, int length) const {
  if (pos < 0) pos = 0;
  // Needed because substr throws when the position lies past the end.
  if (pos >= GetLength()) return CDuiString();
  return CDuiString(m_text.substr(static_cast<size_t>(pos), length < 0 ? std::wstring::npos : static_cast<size_t>(length)));
}

CDuiString CDuiString::Right(int length) const {
  if (length < 0) length = 0;
  if (length >= GetLength()) return *this;
  return CDuiString(m_text.substr(m_text.size() - static_cast<size_t>(length)));
}

int CDuiString::Find(wchar_t ch, int pos) const {
  // A position equal to the length is allowed: a character is not found there, and an empty text
  // matches at that very place.
  if (pos < 0 || pos > GetLength()) return -1;
  const size_t at = m_text.find(ch, static_cast<size_t>(pos));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CDuiString::Find(const wchar_t* text, int pos) const {
  if (!text || pos < 0 || pos > GetLength()) return -1;
  const size_t at = m_text.find(text, static_cast<size_t>(pos));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CDuiString::ReverseFind(wchar_t ch) const {
  const size_t at = m_text.rfind(ch);
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

// Replaces from left to right and returns the number of replacements. The search resumes after the
// inserted text, so "a" to "aa" in "aba" gives "aabaa" and 2 instead of matching its own output
// forever.
int CDuiString::Replace(const wchar_t* from, const wchar_t* to) {
  // An empty pattern would match at each position without end.
  if (!from || !*from) return 0;
  // Copied first because either pointer may point into this string's own buffer, which changes in
  // the loop.
  const std::wstring f(from), t(to ? to : L"");
  int count = 0;
  for (size_t at = m_text.find(f); at != std::wstring::npos; at = m_text.find(f, at + t.size())) {
    m_text.replace(at, f.size(), t);
    ++count;
  }
  return count;
}

int CDuiString::Format(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  // Formatted into a separate string, so an argument that points into this string stays readable
  // until the work is done.
  std::wstring out;
  const bool ok = FormatText(out, format, args);
  va_end(args);
  m_text = std::move(out);
  return ok ? static_cast<int>(m_text.size()) : -1;
}

std::string CDuiString::ToUtf8() const { return Utf8::FromWide(m_text); }

CDuiString CDuiString::FromUtf8(const char* text) {
  if (!text) return CDuiString();
  return CDuiString(Utf8::ToWide(text, Utf8::Malformed::MaximalSubpart));
}
