// The program's own resources (FindResourceW, LoadResource, SizeofResource, LockResource,
// FreeResource). A resource is a file of the program folder's res/ made at build time: type "PNG"
// number n is res/png_<n>.png. Only the program's own module (null or GetModuleHandleW(nullptr))
// holds resources; numbered resources only.
#pragma once

#include <string>

#include "platform/win32/GlobalMemory.h"
#include "platform/win32/wintypes.h"

struct HRSRC__;
using HRSRC = HRSRC__*;

// Null when the module is not the program's, the name is not a number or the file is missing.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
// The resource's bytes, read once and held until FreeResource; null when the file cannot be read.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
BOOL FreeResource(HGLOBAL data);
// The file that holds a numbered resource of the type ("PNG", or "CURSOR" for res/cursor_<n>.cur),
// UTF-8; empty for other types.
std::string ResourceFilePath(LPCWSTR type, unsigned id);
