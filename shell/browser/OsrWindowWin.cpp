#include "shell/browser/OsrWindowWin.h"

#include "app/Log.h"

namespace client {

void OsrWindowWin::CreateBrowser(HWND, const RECT& rect, CefRefPtr<CefClient>, const CefBrowserSettings&, void*,
                                 const std::string&) {
  rect_ = rect;
  WriteLog(L"OsrWindowWin::CreateBrowser: off-screen browsers are not drawn yet", 1);
}

void OsrWindowWin::ShowPopup(HWND, int x, int y, size_t width, size_t height) {
  rect_ = RECT{x, y, x + static_cast<int>(width), y + static_cast<int>(height)};
}

void OsrWindowWin::Show() {}
void OsrWindowWin::Hide() {}

void OsrWindowWin::SetBounds(int x, int y, size_t width, size_t height) {
  rect_ = RECT{x, y, x + static_cast<int>(width), y + static_cast<int>(height)};
}

void OsrWindowWin::SetFocus() {}

bool OsrWindowWin::GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) {
  rect = CefRect(0, 0, rect_.right - rect_.left, rect_.bottom - rect_.top);
  return true;
}

}  // namespace client
