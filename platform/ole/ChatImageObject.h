// The chat image object: a picture file shown inside a rich edit (IChatImageObject, IOleObject,
// IViewObject). Decoded with gdk-pixbuf; an animated GIF advances by the host's timer.
#pragma once

#include <string>

#include "platform/ole/ComPtr.h"
#include "platform/ole/IChatImageObject.h"

typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _GdkPixbufAnimation GdkPixbufAnimation;
typedef struct _GdkPixbufAnimationIter GdkPixbufAnimationIter;

class ChatImageObject final : public IChatImageObject, public IOleObject, public IViewObject {
 public:
  ChatImageObject();

  // IUnknown (one count for all faces)
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // IChatImageObject
  HRESULT GetVersion(DWORD* version) override;
  HRESULT GetOleObject(IOleObject** object) override;
  HRESULT GetTextServices(ITextServices** services) override;
  HRESULT SetTextServices(ITextServices* services) override;
  HRESULT GetTextHost(ITextHost** host) override;
  HRESULT SetTextHost(ITextHost* host) override;
  HRESULT GetImageIndex(int* index) override;
  HRESULT SetImageIndex(int index) override;
  HRESULT GetFaceIndex(int* index) override;
  HRESULT SetFaceIndex(int index) override;
  HRESULT IsAnimated(BOOL* animated) override;
  HRESULT GetFilePath(BSTR* path) override;
  HRESULT GetRect(RECT* rect) override;
  HRESULT GetImageFormat(GUID* format) override;
  HRESULT SetColor(COLORREF color) override;
  HRESULT SetSizeBand(int mode, int band) override;
  HRESULT GetImageSize(SIZE* size) override;
  HRESULT LoadFile(BSTR path) override;
  HRESULT SaveAs(BSTR path) override;

  // IOleObject
  HRESULT SetClientSite(IOleClientSite* site) override;
  HRESULT GetClientSite(IOleClientSite** site) override;
  HRESULT GetUserClassID(CLSID* clsid) override;
  HRESULT GetExtent(DWORD aspect, SIZEL* size) override;
  HRESULT Close(DWORD saveOption) override;

  // IViewObject
  HRESULT Draw(DWORD aspect, HDC hdc, const RECT* bounds) override;

 private:
  ~ChatImageObject();
  void Unload();
  GdkPixbuf* CurrentFrame();

  ULONG m_count = 1;
  // Borrowed: the edit outlives its objects' use of it and closes them before it goes.
  ITextServices* m_services = nullptr;
  ITextHost* m_host = nullptr;
  ComPtr<IOleClientSite> m_site;
  int m_imageIndex = -1;
  int m_faceIndex = -1;
  COLORREF m_color = 0xFFFFFF;
  int m_sizeMode = 0;
  int m_band = 0;
  std::wstring m_path;
  GUID m_format{};
  GdkPixbufAnimation* m_animation = nullptr;  // animated pictures
  GdkPixbufAnimationIter* m_iter = nullptr;
  GdkPixbuf* m_still = nullptr;               // the picture, or an animation's first frame
  RECT m_rect{};
  UINT m_timerId;
  bool m_timerSet = false;
};
