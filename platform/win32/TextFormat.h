// The printf-like formatter of CString, CStringA and CDuiString, with the MFC rules: in a wide
// format %s is a wide text and %S a narrow one (the other way round in a narrow format), %c/%C
// likewise, %I64d / %I64u / %I64x and %lld are 64-bit, %ld / %lu are 32-bit (LONG, DWORD) as on
// Windows, %zu is size_t, %n writes nothing. Independent of the C locale.
#pragma once

#include <cstdarg>
#include <string>

// False, with `out` empty, for a format Windows' _vsnwprintf refuses too: a width or precision
// beyond kMaxFormatField (an overflowing one included), so no format can ask for gigabytes.
constexpr int kMaxFormatField = 1 << 20;
bool FormatText(std::wstring& out, const wchar_t* format, va_list args);
bool FormatText(std::string& out, const char* format, va_list args);
