// Process start (ShellExecuteW, CreateProcessW/A, STARTUPINFOW, PROCESS_INFORMATION) and the process-creation filter.
#pragma once

#include "platform/win32/wintypes.h"
