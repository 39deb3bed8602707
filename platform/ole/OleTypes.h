// The OLE pieces that embedded objects and their containers share: BSTR strings, the object and
// client-site interfaces, the drawing interface and OleSetContainedObject. Header-only, so a
// component library and the program that loads it agree on them without linking each other.
//
// Ours, not Windows': sizes (extents) are in pixels, and an object draws into the cairo context
// that an HDC of this layer is (platform/win32/CairoDC.h).
#pragma once

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/win32/combaseapi.h"

// ---- BSTR: a length-prefixed wide string, allocated by these functions only ------------------
using BSTR = wchar_t*;
using OLECHAR = wchar_t;

inline BSTR SysAllocStringLen(const OLECHAR* text, unsigned length) {
  auto* block = static_cast<unsigned char*>(std::malloc(sizeof(std::size_t) + (length + 1u) * sizeof(OLECHAR)));
  if (!block) return nullptr;
  std::size_t bytes = length * sizeof(OLECHAR);
  std::memcpy(block, &bytes, sizeof bytes);
  BSTR s = reinterpret_cast<BSTR>(block + sizeof(std::size_t));
  if (text) std::wmemcpy(s, text, length);
  else std::wmemset(s, 0, length);
  s[length] = 0;
  return s;
}
inline BSTR SysAllocString(const OLECHAR* text) {
  return text ? SysAllocStringLen(text, static_cast<unsigned>(std::wcslen(text))) : nullptr;
}
inline unsigned SysStringLen(BSTR s) {
  if (!s) return 0;
  std::size_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<unsigned char*>(s) - sizeof(std::size_t), sizeof bytes);
  return static_cast<unsigned>(bytes / sizeof(OLECHAR));
}
inline void SysFreeString(BSTR s) {
  if (s) std::free(reinterpret_cast<unsigned char*>(s) - sizeof(std::size_t));
}

// ---- Objects and their sites -----------------------------------------------------------------
constexpr DWORD DVASPECT_CONTENT = 1;

struct SIZEL {
  LONG cx = 0;
  LONG cy = 0;
};

struct IStorage;  // never used: objects here keep no storage

struct IOleClientSite : IUnknown {
  virtual HRESULT SaveObject() = 0;
  // The object asks to be painted again (a new frame of an animation, a loaded picture).
  virtual HRESULT OnViewChange() = 0;

 protected:
  ~IOleClientSite() = default;
};

struct IOleObject : IUnknown {
  virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
  virtual HRESULT GetClientSite(IOleClientSite** site) = 0;
  virtual HRESULT GetUserClassID(CLSID* clsid) = 0;
  // The size the object wants to be shown at, in pixels.
  virtual HRESULT GetExtent(DWORD aspect, SIZEL* size) = 0;
  virtual HRESULT Close(DWORD saveOption) = 0;

 protected:
  ~IOleObject() = default;
};

struct IViewObject : IUnknown {
  // Paints the object into bounds (the container's coordinates) on hdc (a cairo context).
  virtual HRESULT Draw(DWORD aspect, HDC hdc, const RECT* bounds) = 0;

 protected:
  ~IViewObject() = default;
};

inline constexpr IID IID_IOleClientSite{0x00000118, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IOleObject{0x00000112, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IViewObject{0x0000010D, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The container keeps the object running while it is embedded; nothing to do for in-process
// objects of this layer.
inline HRESULT OleSetContainedObject(IUnknown* object, BOOL) { return object ? S_OK : E_INVALIDARG; }
