#include "platform/cef/CefWindowBackend.h"

#include "platform/cef/CefContext.h"
#include "platform/cef/CefBrowserImpl.h"
#include "platform/cef/CefStandaloneWindowBackend.h"
#include "platform/win32/winuser.h"

namespace {

CefWindowBackend* g_installed = nullptr;
constexpr wchar_t kBrowserWindowClass[] = L"CefBrowserWindow";

// A browser whose window goes away with its parent closes with it.
LRESULT BrowserWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    if (CefContext* context = CefContext::Get()) {
      if (CefRefPtr<CefBrowserImpl> browser = context->BrowserForWindow(hwnd)) browser->CloseForDestroyedWindow();
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterBrowserWindowClass() {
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
  if (window && IsWindow(window)) DestroyWindow(window);
}

bool CefWindowBackend::BrowserWindowBounds(HWND window, CefRect& bounds, bool& visible) {
  RECT rect;
  if (!window || !GetWindowRect(window, &rect)) return false;
  if (HWND parent = GetParent(window)) MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&rect), 2);
  bounds = CefRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  visible = IsWindowVisible(window) != FALSE;
  return true;
}
