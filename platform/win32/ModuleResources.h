// The program's binary resources: what a Windows program carries in its module and reads with
// FindResourceW / LoadResource / SizeofResource / LockResource. A program adds its resources at
// start (each type and numeric id once; the bytes are not copied and must outlive the process);
// any thread reads. The module handle is not looked at: the process has one set.
#pragma once

#include <cstddef>

#include "platform/win32/GlobalMemory.h"
#include "platform/win32/wintypes.h"

struct HRSRC__;
using HRSRC = HRSRC__*;
// HGLOBAL comes with GlobalMemory.h.

constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

// Integer type and name only (MAKEINTRESOURCEW); null when there is no such resource.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);

namespace ModuleResources {
// False when the type and id are taken already (the first one stays) or the id is 0.
bool Add(WORD type, WORD id, const void* bytes, std::size_t size);
}  // namespace ModuleResources
