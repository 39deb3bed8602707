// The off-screen window that paints an off-screen browser. Only what the off-screen browser
// window needs of it so far: creating it, placing it and its native window; the painting comes
// with the root windows that use it.
#pragma once

#include <string>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefBrowserSettings.h"
#include "shell/browser/ClientHandlerOsr.h"
#include "shell/browser/OsrRendererSettings.h"

namespace client {

class OsrWindowWin : public CefBaseRefCounted, public ClientHandlerOsr::OsrDelegate {
 public:
  class Delegate {
   public:
    virtual void OnOsrNativeWindowCreated(HWND hwnd) = 0;
    virtual ~Delegate() = default;
  };

  OsrWindowWin(Delegate* delegate, const OsrRendererSettings& settings) : delegate_(delegate), settings_(settings) {}

  void CreateBrowser(HWND parentHwnd, const RECT& rect, CefRefPtr<CefClient> handler,
                     const CefBrowserSettings& settings, void* requestContext, const std::string& startupUrl);
  void ShowPopup(HWND parentHwnd, int x, int y, size_t width, size_t height);
  void Show();
  void Hide();
  void SetBounds(int x, int y, size_t width, size_t height);
  void SetFocus();

  // ClientHandlerOsr::OsrDelegate: nothing is painted yet.
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override { browser_ = browser; }
  void OnBeforeClose(CefRefPtr<CefBrowser>) override { browser_ = nullptr; }
  bool GetRootScreenRect(CefRefPtr<CefBrowser>, CefRect&) override { return false; }
  bool GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) override;
  bool GetScreenPoint(CefRefPtr<CefBrowser>, int, int, int&, int&) override { return false; }
  bool GetScreenInfo(CefRefPtr<CefBrowser>, CefScreenInfo&) override { return false; }
  void OnPopupShow(CefRefPtr<CefBrowser>, bool) override {}
  void OnPopupSize(CefRefPtr<CefBrowser>, const CefRect&) override {}
  void OnPaint(CefRefPtr<CefBrowser>, cef_paint_element_type_t, const CefRenderHandler::RectList&, const void*, int,
               int) override {}
  void OnCursorChange(CefRefPtr<CefBrowser>, CefCursorHandle, cef_cursor_type_t, const CefCursorInfo&) override {}
  bool StartDragging(CefRefPtr<CefBrowser>, CefRefPtr<CefDragData>, cef_drag_operations_mask_t, int, int) override {
    return false;
  }
  void UpdateDragCursor(CefRefPtr<CefBrowser>, cef_drag_operations_mask_t) override {}

 private:
  Delegate* delegate_;
  OsrRendererSettings settings_;
  CefRefPtr<CefBrowser> browser_;
  RECT rect_{};
  IMPLEMENT_REFCOUNTING(OsrWindowWin);
};

}  // namespace client
