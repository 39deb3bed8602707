// Profile strings with Windows semantics (GetPrivateProfileStringW, GetPrivateProfileIntW, WritePrivateProfileStringW).
// Files are UTF-8 (an optional byte-order mark is kept); CRLF and LF both read. A '\' in a file name
// is a folder separator. Writes replace the file atomically (temporary file, then rename).
#pragma once

#include "platform/win32/wintypes.h"

// Copies the value of key in section into out (at most size - 1 characters, always terminated) and
// returns the number of characters copied. The default (null = "") is used only when the key is
// missing. A null section lists the section names, a null key the section's key names, each
// terminated, with one more terminator at the end.
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR out, DWORD size,
                               LPCWSTR fileName);

// The leading decimal digits (with an optional sign) of the value; 0 when there are none; the
// default when the key is missing or its value is empty.
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName);

// Sets key in section to value, creating the file and the section when missing; a null value removes
// the key, a null key the whole section. The rest of the file stays as it was. Texts holding a line
// break are refused (FALSE), since they would inject lines into the file.
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);

#define GetPrivateProfileString GetPrivateProfileStringW
#define GetPrivateProfileInt GetPrivateProfileIntW
#define WritePrivateProfileString WritePrivateProfileStringW
