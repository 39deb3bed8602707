// Moving text between the program's wide strings, the ANSI code page (UTF-8 here), UTF-8 and code page 936.
#pragma once

#include <string>

#include "platform/win32/CString.h"

std::string CStringToAnsi(const CString& text);
CString AnsiToCString(const CStringA& text);

// ASCII passes byte for byte; any other text goes through UTF-8, so two different identifiers never
// map to the same text.
std::wstring WidenString(const std::string& text);
std::string NarrowString(const std::wstring& text);

// UTF-8 up to the terminator into out (null gives an empty text).
void Utf8ToCString(const char* utf8, CString& out);

// New NUL-terminated arrays owned by the caller (delete[]); never null.
char* CStringToUtf8(const CString& text);
wchar_t* Cp936ToWide(const char* gbk);
