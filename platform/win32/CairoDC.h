// A device context of the display backend is a cairo context: painting code turns the HDC from
// BeginPaint/GetDC back into the cairo_t it draws on. Null stays null.
#pragma once

#include "platform/win32/wintypes.h"

struct _cairo;

inline _cairo* CairoOfDC(HDC dc) { return reinterpret_cast<_cairo*>(dc); }
inline HDC DCOfCairo(_cairo* cr) { return reinterpret_cast<HDC>(cr); }
