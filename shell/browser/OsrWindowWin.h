// The child window that shows an off-screen browser: the engine's pixels are drawn with OpenGL by
// the renderer, the window's mouse, keyboard and focus go to the browser host, and the engine's
// questions about the view are answered from the window. Engine UI thread (the main thread here).
#pragma once

#include <memory>
#include <string>

#include "platform/win32/GlSurface.h"
#include "platform/win32/winuser.h"
#include "shell/browser/ClientHandlerOsr.h"
#include "shell/browser/OsrRenderer.h"

namespace client {

// Windows' default double-click rectangle and time.
inline constexpr int kDoubleClickWidth = 4;
inline constexpr int kDoubleClickHeight = 4;
inline constexpr double kDoubleClickTimeMs = 500;

// Counts the clicks of one button at one place in quick succession.
class ClickCounter {
 public:
  // Before a button down, a move or a leave: forgets the last click when the point is too far
  // or too late. A move or leave that cancels resets the count.
  void CancelIfStale(int x, int y, double timeMs, bool resetOnCancel);
  // A button down: its click count.
  int Down(int x, int y, int button, double timeMs);
  int Count() const { return count_; }

 private:
  bool cancelled_ = false;
  int x_ = 0, y_ = 0, button_ = -1, count_ = 0;
  double time_ = 0;
};

class OsrWindowWin : public CefBaseRefCounted, public ClientHandlerOsr::OsrDelegate {
 public:
  class Delegate {
   public:
    virtual void OnOsrNativeWindowCreated(HWND hwnd) = 0;
    virtual ~Delegate() = default;
  };

  static constexpr int kRenderDelayMs = 33;

  OsrWindowWin(Delegate* delegate, const OsrRendererSettings& settings);
  ~OsrWindowWin() override;

  void CreateBrowser(HWND parentHwnd, const RECT& rect, CefRefPtr<CefClient> handler,
                     const CefBrowserSettings& settings, void* requestContext, const std::string& startupUrl);
  void ShowPopup(HWND parentHwnd, int x, int y, size_t width, size_t height);
  void Show();
  void Hide();
  void SetBounds(int x, int y, size_t width, size_t height);
  void SetFocus();
  HWND WindowHandle() const { return hwnd_; }
  OsrRenderer& Renderer() { return renderer_; }

  // ClientHandlerOsr::OsrDelegate
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;
  bool GetRootScreenRect(CefRefPtr<CefBrowser>, CefRect&) override { return false; }
  bool GetViewRect(CefRefPtr<CefBrowser> browser, CefRect& rect) override;
  bool GetScreenPoint(CefRefPtr<CefBrowser> browser, int viewX, int viewY, int& screenX, int& screenY) override;
  bool GetScreenInfo(CefRefPtr<CefBrowser> browser, CefScreenInfo& screenInfo) override;
  void OnPopupShow(CefRefPtr<CefBrowser> browser, bool show) override;
  void OnPopupSize(CefRefPtr<CefBrowser> browser, const CefRect& rect) override;
  void OnPaint(CefRefPtr<CefBrowser> browser, cef_paint_element_type_t type, const CefRenderHandler::RectList& dirtyRects,
               const void* buffer, int width, int height) override;
  void OnCursorChange(CefRefPtr<CefBrowser>, CefCursorHandle, cef_cursor_type_t, const CefCursorInfo&) override {}
  bool StartDragging(CefRefPtr<CefBrowser>, CefRefPtr<CefDragData>, cef_drag_operations_mask_t, int, int) override {
    return false;
  }
  void UpdateDragCursor(CefRefPtr<CefBrowser>, cef_drag_operations_mask_t) override {}

  // The point moved from the fitted popup back to where the engine asked for it.
  static POINT PopupOffsetPoint(const OsrRenderer& renderer, int x, int y);

 private:
  void CreateNativeWindow(HWND parent, const RECT& rect);
  void DestroyNativeWindow();
  void EnableGl();
  void DisableGl();
  void Invalidate();
  void Render();
  void OnMouseEvent(UINT message, WPARAM wParam, LPARAM lParam);
  void OnKeyEvent(UINT message, WPARAM wParam, LPARAM lParam);
  void OnSize();
  bool IsOverPopup(int x, int y) const;

  static LRESULT CALLBACK OsrWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  Delegate* delegate_;
  OsrRenderer renderer_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<GlSurface> gl_;
  RECT clientRect_{};
  const float deviceScaleFactor_;
  CefRefPtr<CefBrowser> browser_;
  bool paintingPopup_ = false;
  bool renderTaskPending_ = false;
  bool hidden_ = false;
  POINT lastMousePos_{}, currentMousePos_{};
  bool mouseRotation_ = false;
  bool mouseTracking_ = false;
  ClickCounter clicks_;
  bool lastMouseDownOnView_ = false;
  IMPLEMENT_REFCOUNTING(OsrWindowWin);
};

}  // namespace client
