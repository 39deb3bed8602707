// The Win32/MFC-like layer in one include, for the system's own code.
#pragma once

#include "platform/win32/wintypes.h"
#include "platform/win32/winuser.h"
#include "platform/win32/synchapi.h"
#include "platform/win32/processthreadsapi.h"
#include "platform/win32/profileapi.h"
#include "platform/win32/fileapi.h"
#include "platform/win32/libloaderapi.h"
#include "platform/win32/stringapiset.h"
#include "platform/win32/CString.h"
