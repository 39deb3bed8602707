#include "app/main/StartWindow.h"

#include "app/Config.h"
#include "app/Globals.h"
#include "media/im/UserManager.h"
#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefBrowserSettings.h"
#include "platform/cef/CefClient.h"
#include "platform/cef/CefWindowInfo.h"
#include "platform/win32/winuser.h"

namespace {

// The classroom window's frame style (the DirectUI frame without a maximise box), shown only after
// it has been centred.
constexpr DWORD kFrameStyle = WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;

}  // namespace

const wchar_t* StartWindow::TitleFor(int role) { return role == 3 ? L"Vantory-学生端" : L"Vantory-老师端"; }

std::wstring StartWindow::LoginPageUrl(int role) {
  return (role == 3 ? g_studentUrl : g_teacherUrl) + L"/main/toLogin";
}

HWND StartWindow::Open() {
  ReadConfigIni();
  const int role = g_userManager.GetRole();
  if (!Create(nullptr, TitleFor(role), kFrameStyle, 0, 0, 0, kWidth, kHeight)) return nullptr;
  SetIcon(299);
  CenterWindow();
  ShowWindow(true, true);
  CreateBrowser(LoginPageUrl(role));
  return m_hWnd;
}

void StartWindow::CreateBrowser(const std::wstring& url) {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  CefWindowInfo info;
  info.SetAsChild(m_hWnd, client);
  browser_ = CefBrowserHost::CreateBrowserSync(info, nullptr, CefString(url), CefBrowserSettings(), nullptr);
}

void StartWindow::FitBrowser() {
  if (!browser_) return;
  CefRefPtr<CefBrowserHost> host = browser_->GetHost();
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  ::SetWindowPos(host->GetWindowHandle(), nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  host->WasResized();
}

LRESULT StartWindow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_SIZE:
      FitBrowser();
      break;
    case WM_CLOSE:
      ::DestroyWindow(m_hWnd);
      return 0;
    case WM_DESTROY:
      // The browser closes with its window, a child of this one.
      browser_ = nullptr;
      ::PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}
