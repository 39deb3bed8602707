#include "platform/cef/CefString.h"

#include "platform/win32/Utf8.h"

CefString::CefString(const wchar_t* text) : utf8_(text ? WideToUtf8(text) : std::string()) {}

CefString::CefString(const std::wstring& text) : utf8_(WideToUtf8(text)) {}

std::wstring CefString::ToWString() const { return Utf8ToWide(utf8_); }

std::string CefString::WideToUtf8(const std::wstring& wide) { return Utf8::FromWide(wide); }

// Malformed sequences become U+FFFD, one per offending byte, so nothing is silently dropped.
std::wstring CefString::Utf8ToWide(const std::string& utf8) {
  return Utf8::ToWide(utf8, Utf8::Malformed::EachByte);
}
