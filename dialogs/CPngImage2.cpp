/*
 * Finds a PNG resource, decodes it with GDI+ and keeps the image for drawing. LoadPng must have
 * succeeded before DrawAt or DrawPart can draw; until then both return false and leave the device
 * context alone.
 */
#include "dialogs/CPngImage2.h"

#include "platform/win32/Resources.h"
#include "platform/win32/winuser.h"

CPngImage2::~CPngImage2() = default;

bool CPngImage2::LoadPng(HMODULE module, LPCWSTR name) {
  if (m_image) return false;
  HRSRC found = FindResourceW(module, name, L"PNG");
  if (!found) return false;
  HGLOBAL loaded = LoadResource(module, found);
  if (!loaded) return false;
  const void* bytes = LockResource(loaded);
  const DWORD size = SizeofResource(module, found);
  bool ok = false;
  if (bytes && size) {
    // The bytes are decoded from memory, as from a stream over them.
    std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromBytes(bytes, size));
    // GDI+ can hand back an image object for bytes it could not decode, so its status counts as
    // well as the pointer. A failed load leaves m_image null, and another LoadPng may follow.
    if (image && image->GetLastStatus() == Gdiplus::Ok) {
      m_image = std::move(image);
      ok = true;
    }
  }
  FreeResource(loaded);
  return ok;
}

bool CPngImage2::DrawAt(HDC dc, int x, int y) {
  if (!m_image) return false;
  Gdiplus::Graphics graphics(dc);
  graphics.DrawImage(m_image.get(), x, y);
  return true;
}

bool CPngImage2::DrawPart(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                          int srcHeight) {
  if (!m_image) return false;
  Gdiplus::Graphics graphics(dc);
  graphics.DrawImage(m_image.get(), Gdiplus::Rect{x, y, width, height}, srcX, srcY, srcWidth, srcHeight,
                     Gdiplus::UnitPixel);
  return true;
}
