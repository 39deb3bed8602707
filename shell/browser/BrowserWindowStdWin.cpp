#include "shell/browser/BrowserWindowStdWin.h"

#include "platform/cef/CefBrowserHost.h"
#include "platform/win32/winuser.h"
#include "shell/browser/ClientHandlerStd.h"

namespace client {

BrowserWindowStdWin::BrowserWindowStdWin(Delegate* delegate, const std::string& startupUrl) : BrowserWindow(delegate) {
  clientHandler_ = new ClientHandlerStd(this, startupUrl);
}

void BrowserWindowStdWin::CreateBrowser(HWND parent, const RECT& rect, const CefBrowserSettings& settings,
                                        void* requestContext) {
  CefWindowInfo info;
  info.SetAsChild(parent, rect);
  info.style = kChildStyle;
  CefBrowserHost::CreateBrowser(info, clientHandler_.get(), clientHandler_->StartUrl(), settings, requestContext);
}

void BrowserWindowStdWin::PreparePopup(HWND temporaryParent, CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client,
                                       CefBrowserSettings&) {
  windowInfo.SetAsChild(temporaryParent, RECT{0, 0, 0, 0});
  windowInfo.style = kChildStyle;
  client = clientHandler_.get();
}

void BrowserWindowStdWin::PlacePopup(HWND parent, int x, int y, int width, int height) {
  HWND window = GetWindowHandle();
  if (!window) return;
  ::SetParent(window, parent);
  ::SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER);
  ::ShowWindow(window, SW_SHOW);
}

void BrowserWindowStdWin::Show() {
  HWND window = GetWindowHandle();
  if (window && !::IsWindowVisible(window)) ::ShowWindow(window, SW_SHOW);
}

void BrowserWindowStdWin::Hide() {
  if (HWND window = GetWindowHandle())
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void BrowserWindowStdWin::SetBounds(int x, int y, int width, int height) {
  if (HWND window = GetWindowHandle()) ::SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER);
}

void BrowserWindowStdWin::SetFocus(bool focus) {
  if (browser_) browser_->GetHost()->SetFocus(focus);
}

HWND BrowserWindowStdWin::GetWindowHandle() const { return browser_ ? browser_->GetHost()->GetWindowHandle() : nullptr; }

}  // namespace client
