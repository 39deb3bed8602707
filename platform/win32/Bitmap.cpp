#include "platform/win32/Bitmap.h"
#include "platform/win32/RegionOps.h"

#include <cairo.h>

#include <mutex>
#include <unordered_set>

#include "platform/win32/CairoDC.h"
#include "platform/win32/DesktopBackend.h"

namespace {

struct BitmapObject {
  cairo_surface_t* surface = nullptr;
};

struct Bitmaps {
  std::mutex lock;
  std::unordered_set<BitmapObject*> live;
};

Bitmaps& TheBitmaps() {
  static Bitmaps bitmaps;
  return bitmaps;
}

BitmapObject* Find(HGDIOBJ object) {
  auto* bitmap = static_cast<BitmapObject*>(object);
  Bitmaps& b = TheBitmaps();
  std::lock_guard guard(b.lock);
  return b.live.count(bitmap) ? bitmap : nullptr;
}

HBITMAP Register(cairo_surface_t* surface) {
  auto* bitmap = new BitmapObject{surface};
  Bitmaps& b = TheBitmaps();
  std::lock_guard guard(b.lock);
  b.live.insert(bitmap);
  return reinterpret_cast<HBITMAP>(bitmap);
}

}  // namespace

HBITMAP CreateBitmap32(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return Register(surface);
}

HBITMAP CreateBitmapFromSurface(_cairo_surface* surface) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  return Register(cairo_surface_reference(surface));
}

_cairo_surface* SurfaceOfBitmap(HBITMAP bitmap) {
  BitmapObject* object = Find(bitmap);
  return object ? object->surface : nullptr;
}

HBITMAP CopyScreenArea(const RECT& area) {
  if (area.right <= area.left || area.bottom <= area.top) return nullptr;
  DesktopBackend* desktop = GetDesktopBackend();
  if (!desktop) return nullptr;
  cairo_surface_t* surface = desktop->CaptureScreen(area);
  if (!surface) return nullptr;
  HBITMAP bitmap = CreateBitmapFromSurface(surface);
  cairo_surface_destroy(surface);
  return bitmap;
}

HBITMAP CopyBitmapArea(HBITMAP source, const RECT& area) {
  cairo_surface_t* from = SurfaceOfBitmap(source);
  if (!from) return nullptr;
  const int w = cairo_image_surface_get_width(from), h = cairo_image_surface_get_height(from);
  if (area.left < 0 || area.top < 0 || area.right > w || area.bottom > h) return nullptr;
  HBITMAP copy = CreateBitmap32(area.right - area.left, area.bottom - area.top);
  if (!copy) return nullptr;
  cairo_t* cr = cairo_create(SurfaceOfBitmap(copy));
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, from, -area.left, -area.top);
  cairo_paint(cr);
  cairo_destroy(cr);
  return copy;
}

HDC CreateBitmapDC(HBITMAP bitmap) {
  cairo_surface_t* surface = SurfaceOfBitmap(bitmap);
  return surface ? DCOfCairo(cairo_create(surface)) : nullptr;
}

BOOL DeleteDC(HDC dc) {
  if (!dc) return FALSE;
  cairo_destroy(CairoOfDC(dc));
  return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
  if (!dst || !src || rop != SRCCOPY || width <= 0 || height <= 0) return FALSE;
  cairo_surface_t* from = cairo_get_target(CairoOfDC(src));
  cairo_surface_flush(from);
  cairo_t* cr = CairoOfDC(dst);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, width, height);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, from, x - sx, y - sy);
  cairo_paint(cr);
  cairo_restore(cr);
  return TRUE;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID out) {
  BitmapObject* bitmap = Find(object);
  if (!bitmap) return 0;
  if (!out) return static_cast<int>(sizeof(BITMAP));
  if (size < static_cast<int>(sizeof(BITMAP))) return 0;
  BITMAP info;
  info.bmWidth = cairo_image_surface_get_width(bitmap->surface);
  info.bmHeight = cairo_image_surface_get_height(bitmap->surface);
  info.bmWidthBytes = cairo_image_surface_get_stride(bitmap->surface);
  info.bmBits = cairo_image_surface_get_data(bitmap->surface);
  *static_cast<BITMAP*>(out) = info;
  return static_cast<int>(sizeof(BITMAP));
}

BOOL DeleteObject(HGDIOBJ object) {
  auto* bitmap = static_cast<BitmapObject*>(object);
  {
    Bitmaps& b = TheBitmaps();
    std::lock_guard guard(b.lock);
    if (!b.live.erase(bitmap)) return DeleteRegionFontOrBrush(object);
  }
  cairo_surface_destroy(bitmap->surface);
  delete bitmap;
  return TRUE;
}
