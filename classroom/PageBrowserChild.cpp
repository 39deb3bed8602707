/*
 * Runs the browser and the video view from the window's own messages. WM_CREATE makes the video
 * view, WM_SIZE makes or fits the browser through FitBrowser, and WM_DESTROY lets the browser go.
 * The browser waits for the first size because it is created with the client rectangle.
 */
#include "classroom/PageBrowserChild.h"

#include "app/Globals.h"
#include "app/Log.h"
#include "media/im/UserManager.h"
#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefBrowserSettings.h"
#include "platform/cef/CefClient.h"
#include "platform/cef/CefWindowInfo.h"
#include "platform/win32/winuser.h"

std::wstring PageBrowserChild::LoginPageUrl(int role) {
  return (role == 3 ? g_studentUrl : g_teacherUrl) + L"/main/toLogin";
}

void PageBrowserChild::FitBrowser() {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // An empty client area neither creates the browser nor squeezes an existing one.
  if (client.right <= 0 || client.bottom <= 0) return;
  if (!m_browser) {
    CefWindowInfo info;
    info.SetAsChild(m_hWnd, client);
    // The role is read here, at creation. If this yields null, the next WM_SIZE tries again.
    m_browser = CefBrowserHost::CreateBrowserSync(info, nullptr, CefString(LoginPageUrl(g_userManager.GetRole())),
                                                  CefBrowserSettings(), nullptr);
    return;
  }
  CefRefPtr<CefBrowserHost> host = m_browser->GetHost();
  ::SetWindowPos(host->GetWindowHandle(), nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  host->WasResized();
}

LRESULT PageBrowserChild::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_CREATE:
      if (!m_videoView.Create(m_hWnd, L"", WS_CHILD, 0)) WriteLog(L"PageBrowserChild: the video view was not created", 1);
      break;
    case WM_SIZE:
      FitBrowser();
      break;
    case WM_CLOSE:
      // Kept from the base class, since the default handling of WM_CLOSE destroys the window.
      return 0;  // closes with the classroom window only
    case WM_DESTROY:
      m_browser = nullptr;  // the browser window is a child of this one and goes with it
      break;
    default:
      break;
  }
  return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}
