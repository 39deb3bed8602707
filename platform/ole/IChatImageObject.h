// The chat image object of the ImageOleCtrl component: a picture embedded in a rich edit, and the
// OLE callback that lets a chat edit paste, drop and copy such pictures. Methods are declared in
// the interface's own order (callers rely on it).
#pragma once

#include "platform/dui/RichEditApi.h"
#include "platform/ole/OleTypes.h"

inline constexpr CLSID CLSID_ChatImageObject{0xC5B3A481, 0x21E3, 0x4CAB, {0x8A, 0xBD, 0x3C, 0x6A, 0x85, 0x89, 0x2A, 0xD2}};
inline constexpr IID IID_IChatImageObject{0xE41FE3BB, 0x7218, 0x423D, {0x95, 0x2E, 0x96, 0xE5, 0x56, 0xAE, 0xE3, 0x0F}};
inline constexpr IID IID_IChatOleCallback{0x89FC1386, 0x91E5, 0x415F, {0xAD, 0x8F, 0x04, 0x41, 0x5C, 0x15, 0xF8, 0xF5}};

struct IChatImageObject : IUnknown {
  virtual HRESULT GetVersion(DWORD* version) = 0;                   // 0
  virtual HRESULT GetOleObject(IOleObject** object) = 0;            // 1
  virtual HRESULT GetTextServices(ITextServices** services) = 0;    // 2
  virtual HRESULT SetTextServices(ITextServices* services) = 0;     // 3
  virtual HRESULT GetTextHost(ITextHost** host) = 0;                // 4
  virtual HRESULT SetTextHost(ITextHost* host) = 0;                 // 5
  virtual HRESULT GetImageIndex(int* index) = 0;                    // 6
  virtual HRESULT SetImageIndex(int index) = 0;                     // 7
  // -1 for a picture file, else the number of a built-in face.
  virtual HRESULT GetFaceIndex(int* index) = 0;                     // 8
  virtual HRESULT SetFaceIndex(int index) = 0;                      // 9
  virtual HRESULT IsAnimated(BOOL* animated) = 0;                   // 10
  // What LoadFile was given; the caller frees it with SysFreeString.
  virtual HRESULT GetFilePath(BSTR* path) = 0;                      // 11
  // Where the picture was last drawn, in the host window's client coordinates.
  virtual HRESULT GetRect(RECT* rect) = 0;                          // 12
  // The GDI+ image-format id of the loaded picture (by the file's content).
  virtual HRESULT GetImageFormat(GUID* format) = 0;                 // 13
  // The backdrop for formats without transparency (SaveAs to JPEG or BMP).
  virtual HRESULT SetColor(COLORREF color) = 0;                     // 14
  // mode 1: the picture is shown at its own size, made smaller (never larger) to fit band x 3
  // pixels of height and the host's text width. Other modes show it at its own size.
  virtual HRESULT SetSizeBand(int mode, int band) = 0;              // 15
  virtual HRESULT GetImageSize(SIZE* size) = 0;                     // 16
  // A local picture file (PNG, JPEG, GIF, BMP; GIFs animate). Anything else fails.
  virtual HRESULT LoadFile(BSTR path) = 0;                          // 17
  // Writes the picture (its first frame, at its own size) as PNG, JPEG or BMP by the path's
  // extension; nothing is left at path when it fails.
  virtual HRESULT SaveAs(BSTR path) = 0;                            // 18

 protected:
  ~IChatImageObject() = default;
};

// The OLE callback of a chat edit. A paste of a copy made in a chat edit, or a drop of picture
// files, becomes chat markup for notifyWindow (EN_OLEMARKUP): pictures as /c["path"], text with
// every '/' doubled. Copies carry the same markup (and a picture's file when the copy is one).
struct IChatOleCallback : IRichEditOleCallback {
  virtual HRESULT SetNotifyWindow(HWND window) = 0;
  virtual HRESULT SetTextServices(ITextServices* services) = 0;

 protected:
  ~IChatOleCallback() = default;
};
