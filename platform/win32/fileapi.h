// Files and folders (GetFileAttributesW, DeleteFileW, RemoveDirectoryW, CreateDirectoryW, GetModuleFileNameW).
#pragma once

#include "platform/win32/wintypes.h"
