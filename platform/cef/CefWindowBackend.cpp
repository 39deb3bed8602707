/*
 * Creates, measures and destroys the window that stands for a browser, and chooses the backend in
 * use. The window procedure looks the browser up in the context by window handle and passes
 * destroy, show and move messages on to it. Get falls back to the standalone backend while none is
 * installed.
 */
#include "platform/cef/CefWindowBackend.h"

#include "platform/cef/CefContext.h"
#include "platform/cef/CefBrowserImpl.h"
#include "platform/cef/CefStandaloneWindowBackend.h"
#include "platform/win32/winuser.h"

namespace {

CefWindowBackend* g_installed = nullptr;
constexpr wchar_t kBrowserWindowClass[] = L"CefBrowserWindow";

CefRefPtr<CefBrowserImpl> BrowserOf(HWND hwnd) {
  CefContext* context = CefContext::Get();
  return context ? context->BrowserForWindow(hwnd) : nullptr;
}

// The view follows its window; a browser whose window goes away with its parent closes with it.
LRESULT BrowserWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      if (CefRefPtr<CefBrowserImpl> browser = BrowserOf(hwnd)) browser->CloseForDestroyedWindow();
      break;
    case WM_SHOWWINDOW:  // sent before the window's own state changes
      // The new visibility is passed in because the window's WS_VISIBLE style still holds the old
      // one.
      if (CefRefPtr<CefBrowserImpl> browser = BrowserOf(hwnd)) browser->ApplyBounds(wParam ? 1 : 0);
      break;
    case WM_WINDOWPOSCHANGED:
      if (CefRefPtr<CefBrowserImpl> browser = BrowserOf(hwnd)) browser->ApplyBounds();
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterBrowserWindowClass() {
  // The static's initialiser runs once in the process, so later browser windows reuse the class.
  static bool registered = [] {
    WNDCLASSEXW wc;
    wc.lpfnWndProc = BrowserWindowProc;
    wc.lpszClassName = kBrowserWindowClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

void CefWindowBackend::Install(CefWindowBackend* backend) { g_installed = backend; }

CefWindowBackend* CefWindowBackend::Get() {
  return g_installed ? g_installed : &CefStandaloneWindowBackend::Instance();
}

HWND CefWindowBackend::CreateBrowserWindow(HWND parent, const CefRect& bounds) {
  RegisterBrowserWindowClass();
  DWORD style = (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  return CreateWindowExW(0, kBrowserWindowClass, L"", style, bounds.x, bounds.y, bounds.width, bounds.height, parent,
                         nullptr, nullptr, nullptr);
}

void CefWindowBackend::DestroyBrowserWindow(HWND window) {
  // The window may already have gone with its parent.
  if (window && IsWindow(window)) DestroyWindow(window);
}

bool CefWindowBackend::BrowserWindowBounds(HWND window, CefRect& bounds, bool& visible) {
  RECT rect;
  if (!window || !GetWindowRect(window, &rect)) return false;
  // GetWindowRect answers in screen coordinates, and mapping both corners makes them relative to
  // the parent. With the parent's client origin at (100, 50), a window from (110, 70) to (410,
  // 270) gives x 10, y 20, width 300, height 200.
  if (HWND parent = GetParent(window)) MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&rect), 2);
  bounds = CefRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  // Its own visibility: a hidden parent hides the view with its own widget, and shows it again
  // without telling the child.
  visible = (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
  return true;
}
