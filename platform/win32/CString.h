// CString, CStringA: the MFC-like string classes with the members the code uses.
#pragma once

#include "platform/win32/wintypes.h"
