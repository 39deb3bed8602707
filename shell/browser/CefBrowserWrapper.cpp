#include "shell/browser/CefBrowserWrapper.h"

#include "media/im/UserManager.h"
#include "platform/cef/CefBrowserHost.h"
#include "platform/win32/winuser.h"
#include "shell/browser/BrowserGlobals.h"
#include "shell/browser/BrowserWindowStdWin.h"
#include "shell/browser/PageNavigation.h"

// Web security stays on: with it off, every page in the browser could read every other origin
// (the school's pages included). The two file-URL permissions stay, the local pages need them.
CefBrowserSettings CefBrowserWrapper::PageBrowserSettings() {
  CefBrowserSettings settings;
  settings.universal_access_from_file_urls = STATE_ENABLED;
  settings.file_access_from_file_urls = STATE_ENABLED;
  return settings;
}

void CefBrowserWrapper::SetPos(RECT rc, bool bNeedInvalidate) {
  CControlUI::SetPos(rc, bNeedInvalidate);
  if (CefRefPtr<CefBrowser> browser = g_browser.get()) {
    CefRefPtr<CefBrowserHost> host = browser->GetHost();
    ::SetWindowPos(host->GetWindowHandle(), nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                   SWP_NOZORDER);
    host->WasResized();
    return;
  }
  if (g_browserWindow) return;  // made already; the engine has not reported it yet
  const std::string url = CefString(client::RolePageUrl(g_userManager.GetRole(), L"/main/toLogin")).ToString();
  auto* window = new client::BrowserWindowStdWin(nullptr, url);  // lives for the process, as the browser does
  g_browserWindow = window;
  window->CreateBrowser(m_parent, rc, PageBrowserSettings(), nullptr);
}
