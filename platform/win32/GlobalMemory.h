// Movable memory blocks (GlobalAlloc and friends), as the clipboard's text and private formats
// carry them. A handle is a block of the layer; GlobalLock gives its bytes.
#pragma once

#include "platform/win32/wintypes.h"

using HGLOBAL = HANDLE;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// The bytes are always zeroed. Null when size is 0 or memory is short.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T size);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
SIZE_T GlobalSize(HGLOBAL memory);
// Null on success, the handle when it is not a block of ours.
HGLOBAL GlobalFree(HGLOBAL memory);
