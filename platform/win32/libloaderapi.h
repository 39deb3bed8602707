// Modules (LoadLibraryW/A, GetProcAddress, FreeLibrary): a Windows module name maps to the shared library of the same base name beside the program.
// "ImageOleCtrl.dll" -> <program folder>/ImageOleCtrl.so. A relative name is resolved against the
// program folder only (never the system search path); a Windows drive path keeps just its file name.
// Failures set GetLastError (126 module not found, 127 entry not found).
#pragma once

#include <string>

#include "platform/win32/wintypes.h"

HMODULE LoadLibraryW(LPCWSTR fileName);
HMODULE LoadLibraryA(LPCSTR fileName);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// LoadLibraryW with the Windows-era signature (LoadLibraryEx.cpp). A library found by a full path already
// resolves its own dependencies from its folder, so LOAD_WITH_ALTERED_SEARCH_PATH changes nothing;
// a file handle or any other flag fails with ERROR_INVALID_PARAMETER.
constexpr DWORD LOAD_WITH_ALTERED_SEARCH_PATH = 0x00000008;
HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags);
BOOL FreeLibrary(HMODULE module);

// Null gives the program's own handle; a name gives the handle of that module when it is loaded.
HMODULE GetModuleHandleW(LPCWSTR moduleName);

// The shared-library path a module name maps to (see above), UTF-8.
std::string ModuleNameToLibraryPath(LPCWSTR fileName);

#define LoadLibrary LoadLibraryW
#define GetModuleHandle GetModuleHandleW
