// Code-page conversions (WideCharToMultiByte, MultiByteToWideChar: CP_ACP = UTF-8, CP_UTF8, 936 = GBK).
// wchar_t is UTF-32 here. Windows' size rules: a source length of -1 takes the text up to and
// including its terminator; an output size of 0 asks for the needed size; a too small output gives
// 0; an empty source gives 0. Invalid input: a malformed UTF-8 sequence (maximal subpart) or an
// undecodable GBK byte becomes U+FFFD; a wide value that is no Unicode scalar (surrogates, above
// U+10FFFF) becomes U+FFFD in UTF-8 and the default character ('?' unless given) in GBK. With
// MB_ERR_INVALID_CHARS / WC_ERR_INVALID_CHARS invalid input gives 0 instead. CP_OEMCP and
// CP_THREAD_ACP are UTF-8 too; any other code page gives 0. A 0 result sets GetLastError
// (ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_PARAMETER, 1113 no translation).
#pragma once

#include "platform/win32/wintypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_THREAD_ACP = 3;
constexpr UINT CP_GBK = 936;
constexpr UINT CP_UTF8 = 65001;

constexpr DWORD MB_PRECOMPOSED = 0x00000001;
constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;
constexpr DWORD WC_COMPOSITECHECK = 0x00000200;
constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x00000400;
constexpr DWORD WC_ERR_INVALID_CHARS = 0x00000080;

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteLength, LPWSTR wide,
                        int wideLength);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR multiByte,
                        int multiByteLength, LPCSTR defaultChar, LPBOOL usedDefaultChar);
