// Modules (LoadLibraryW/A, GetProcAddress, FreeLibrary): a Windows module name maps to the shared library of the same base name beside the program.
#pragma once

#include "platform/win32/wintypes.h"
