// Profile strings with Windows semantics (GetPrivateProfileStringW, GetPrivateProfileIntW, WritePrivateProfileStringW).
#pragma once

#include "platform/win32/wintypes.h"
