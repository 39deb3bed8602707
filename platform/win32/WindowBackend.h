// The seam for a display backend (the GTK one) that puts real windows behind the window model.
// Without a backend every window function works on the model alone. Message-only windows (and
// their children) never reach the backend. The per-window notifications come on the window's owner
// thread, after the model has changed (calls from other threads are marshalled there);
// capture and hot-key calls come on the calling thread; the queries (Monitors, GetCursorPos,
// WindowFromPoint) may come from any thread. The backend reports input with SendMessageW/PostMessageW.
#pragma once

#include "platform/win32/winuser.h"

#include <string>
#include <vector>

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  virtual void WindowCreated(HWND) {}
  virtual void WindowDestroyed(HWND) {}
  // visible: the window's own WS_VISIBLE; cmdShow: the ShowWindow command (minimise, maximise ...).
  virtual void ShownChanged(HWND, bool /*visible*/, int /*cmdShow*/) {}
  // rect: relative to the parent's client area, or the screen for top-level windows.
  virtual void GeometryChanged(HWND, const RECT& /*rect*/) {}
  // insertAfter: HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or a sibling.
  virtual void ZOrderChanged(HWND, HWND /*insertAfter*/) {}
  virtual void EnabledChanged(HWND, bool) {}
  virtual void TextChanged(HWND, const std::wstring&) {}
  // The window's icons after WM_SETICON (either may be null); read their pictures with
  // IconImage::Of during the call, the program may destroy the icons afterwards.
  virtual void IconChanged(HWND, HICON /*big*/, HICON /*small*/) {}
  virtual void StyleChanged(HWND, DWORD /*style*/, DWORD /*exStyle*/) {}
  virtual void ParentChanged(HWND, HWND /*parent*/) {}
  virtual void LayeredChanged(HWND, COLORREF /*key*/, BYTE /*alpha*/, DWORD /*flags*/) {}
  virtual void FocusChanged(HWND /*focus*/) {}
  virtual void CaptureChanged(HWND /*capture*/) {}
  virtual void Activated(HWND) {}
  virtual void Flash(HWND, bool /*invert*/) {}
  // The window's menu bar was set, changed or removed (null); read it with MenuItemsOf (Menu.h).
  virtual void MenuChanged(HWND, HMENU /*menu*/) {}

  // True when the backend paints the window itself (it then sends WM_PAINT from its draw handler);
  // false leaves the model to queue WM_PAINT.
  virtual bool Invalidate(HWND, const RECT* /*rect*/) { return false; }
  virtual HDC GetDC(HWND) { return nullptr; }
  virtual void ReleaseDC(HWND, HDC) {}

  // Screens, first the primary; empty leaves the model's one 1920x1080 screen.
  virtual std::vector<MONITORINFO> Monitors() { return {}; }
  virtual bool GetCursorPos(POINT*) { return false; }
  virtual bool SetCursorPos(int, int) { return false; }
  virtual HWND WindowFromPoint(POINT) { return nullptr; }
  // A result of IDOK ... IDNO, or 0 when the backend shows no box.
  virtual int MessageBox(HWND, const std::wstring& /*text*/, const std::wstring& /*caption*/, UINT) { return 0; }
  virtual bool RegisterHotKey(HWND, int /*id*/, UINT /*modifiers*/, UINT /*vk*/) { return true; }
  virtual void UnregisterHotKey(HWND, int /*id*/) {}
};

// The backend is owned by the caller and stays installed until replaced (null removes it).
void SetWindowBackend(WindowBackend* backend);
WindowBackend* GetWindowBackend();

// An opaque pointer per window for the backend (its GTK widget, say).
void SetWindowBackendData(HWND hwnd, void* data);
void* GetWindowBackendData(HWND hwnd);
bool IsMessageOnlyWindow(HWND hwnd);

// Key state as the backend sees it, read by GetKeyState/GetAsyncKeyState.
void SetBackendKeyState(int virtualKey, bool down, bool toggled);
