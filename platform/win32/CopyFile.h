// CopyFileW: a whole file to a new name. The copy is written beside the target and renamed, so a
// failed copy leaves no partial file; failIfExists keeps an existing target (ERROR_ALREADY_EXISTS).
#pragma once

#include "platform/win32/wintypes.h"

BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists);
