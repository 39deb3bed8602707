// The running program's own version, as the update check and the crash dump name show it.
#pragma once

#include "platform/win32/CString.h"

// "%d.%d.%d.%d" of the version built into the program (major, minor, build, patch).
CString GetProgramVersion();
