// Code-page conversions (WideCharToMultiByte, MultiByteToWideChar: CP_ACP = UTF-8, CP_UTF8, 936 = GBK).
#pragma once

#include "platform/win32/wintypes.h"
