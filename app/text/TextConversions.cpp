/*
 * Converts text between wide strings and narrow encodings along separate paths. CStringToAnsi and
 * Cp936ToWide use Encode and Decode, which wrap the Win32 code-page calls, while the UTF-8
 * functions rely on the Utf8 helpers. Results handed out as raw pointers are built by NewArray, so
 * the caller must release them with delete[].
 */
#include "app/text/TextConversions.h"

#include <cstring>

#include "platform/win32/Utf8.h"
#include "platform/win32/stringapiset.h"

namespace {

std::string Encode(UINT codePage, const wchar_t* text, size_t length) {
  if (text == nullptr || length == 0) return {};
  const int n = static_cast<int>(length);
  // This call only measures. With an explicit length the count includes no terminator, and 0 means
  // failure, which ends as an empty string.
  const int needed = WideCharToMultiByte(codePage, 0, text, n, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(needed), '\0');
  if (needed > 0) WideCharToMultiByte(codePage, 0, text, n, out.data(), needed, nullptr, nullptr);
  return out;
}

std::wstring Decode(UINT codePage, const char* text, size_t length) {
  if (text == nullptr || length == 0) return {};
  const int n = static_cast<int>(length);
  // Measured first, then filled, as in Encode: the GBK bytes D6 D0 give needed 1, the single
  // character U+4E2D.
  const int needed = MultiByteToWideChar(codePage, 0, text, n, nullptr, 0);
  std::wstring out(static_cast<size_t>(needed), L'\0');
  if (needed > 0) MultiByteToWideChar(codePage, 0, text, n, out.data(), needed);
  return out;
}

template <typename C>
C* NewArray(const std::basic_string<C>& text) {
  // The extra element holds the terminator, so empty text still yields a valid one-element array.
  C* out = new C[text.size() + 1];
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = 0;
  return out;
}

}  // namespace

std::string CStringToAnsi(const CString& text) {
  return Encode(CP_ACP, text.GetString(), static_cast<size_t>(text.GetLength()));
}

CString AnsiToCString(const CStringA& text) { return CString(text); }

std::wstring WidenString(const std::string& text) { return Utf8::ToWide(text, Utf8::Malformed::MaximalSubpart); }

std::string NarrowString(const std::wstring& text) { return Utf8::FromWide(text); }

void Utf8ToCString(const char* utf8, CString& out) {
  const std::wstring text = utf8 ? Utf8::ToWide(utf8, Utf8::Malformed::MaximalSubpart) : std::wstring();
  out = CString(text.c_str(), static_cast<int>(text.size()));
}

char* CStringToUtf8(const CString& text) {
  return NewArray(Utf8::FromWide(std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength()))));
}

// strlen must not see null, so null counts as length 0 and becomes an empty array.
wchar_t* Cp936ToWide(const char* gbk) { return NewArray(Decode(CP_GBK, gbk, gbk ? std::strlen(gbk) : 0)); }
