// Files and folders (GetFileAttributesW, DeleteFileW, RemoveDirectoryW, CreateDirectoryW, GetModuleFileNameW).
// Every path goes through PathUtil: '\' is a folder separator, narrow paths are UTF-8. Failures set
// the Windows code for GetLastError.
#pragma once

#include "platform/win32/wintypes.h"

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x00000004;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x00000400;

// Defined with the synchronisation functions; only passed through here.
struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// The attributes of the entry itself: a symbolic link is never followed; it reports
// FILE_ATTRIBUTE_REPARSE_POINT, plus FILE_ATTRIBUTE_DIRECTORY when it points to a folder (as on Windows).
// INVALID_FILE_ATTRIBUTES when it does not exist.
DWORD GetFileAttributesW(LPCWSTR path);
DWORD GetFileAttributesA(LPCSTR path);

// Removes a file or a symbolic link (the link, never its target); fails for a folder.
BOOL DeleteFileW(LPCWSTR path);
BOOL DeleteFileA(LPCSTR path);

// Removes an empty folder; fails for a link, a file or a folder that is not empty.
BOOL RemoveDirectoryW(LPCWSTR path);
BOOL RemoveDirectoryA(LPCSTR path);

// Creates one folder (its parent must exist); fails when it exists already. Attributes are ignored.
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES attributes);
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES attributes);

// The path of the program (module null or the program's handle) or of a module from LoadLibraryW.
// The program's path is the folder of /proc/self/exe, replaced by the setting VEKO_PROGRAM_FOLDER
// (read once, at the first use) while keeping the program's file name. Forward slashes.
// Returns the characters copied without the terminator; when size is too small the text is cut,
// terminated and size is returned (as on Windows); 0 on failure.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);

#define GetFileAttributes GetFileAttributesW
#define DeleteFile DeleteFileW
#define RemoveDirectory RemoveDirectoryW
#define CreateDirectory CreateDirectoryW
#define GetModuleFileName GetModuleFileNameW
