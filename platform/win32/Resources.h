// The program's own resources (FindResourceW, LoadResource, SizeofResource, LockResource,
// FreeResource). A resource of a named type is a file of the program folder's res/ made at build
// time: type "PNG" number n is res/png_<n>.png. A resource of a numbered type is bytes the program
// added at start (ModuleResources::Add). Only the program's own module (null or
// GetModuleHandleW(nullptr)) holds resources; numbered resources only.
#pragma once

#include <cstddef>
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

namespace ModuleResources {
// Adds bytes (not copied; they must outlive the process) as the resource id of a numbered type.
// False when the type and id are taken already (the first one stays), the id is 0 or there are no
// bytes. Any thread.
bool Add(WORD type, WORD id, const void* bytes, std::size_t size);
}  // namespace ModuleResources
