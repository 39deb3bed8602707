// Bitmaps (HBITMAP, DeleteObject, GetObjectW) as the screenshot tools and the clipboard use them:
// a picture of this layer in 32-bit ARGB, cairo's premultiplied layout. Copying from the screen
// (the "DISPLAY" device) goes through the desktop backend.
#pragma once

#include "platform/win32/wintypes.h"

struct _cairo_surface;

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 32;
  LPVOID bmBits = nullptr;
};

// A new bitmap of that size, transparent black; null for a size that is not positive.
HBITMAP CreateBitmap32(int width, int height);
// A bitmap holding its own reference to surface (an ARGB32 or RGB24 image surface); null for null.
HBITMAP CreateBitmapFromSurface(_cairo_surface* surface);
// The bitmap's surface, borrowed; null for a handle that is not a live bitmap.
_cairo_surface* SurfaceOfBitmap(HBITMAP bitmap);
// A new bitmap with a plain copy of area of the screen (screen pixels); null when the area is
// empty or the screen cannot be read.
HBITMAP CopyScreenArea(const RECT& area);
// A new bitmap with a copy of area of source (its own pixels, no scaling); null when area is empty
// or does not lie within source.
HBITMAP CopyBitmapArea(HBITMAP source, const RECT& area);

// A device context that draws into bitmap (a memory DC with the bitmap selected); DeleteDC ends it.
HDC CreateBitmapDC(HBITMAP bitmap);
BOOL DeleteDC(HDC dc);
constexpr DWORD SRCCOPY = 0x00CC0020;
// Copies a width x height block of src's picture at (sx, sy) to dst at (x, y); SRCCOPY only.
// src is a DC that draws into a picture (CreateBitmapDC).
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);

int GetObjectW(HGDIOBJ object, int size, LPVOID out);
// FALSE for a handle that is not a live bitmap.
BOOL DeleteObject(HGDIOBJ object);
