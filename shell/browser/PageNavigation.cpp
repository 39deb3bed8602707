/*
 * Each global function hands its fixed path to one loader, which reads the user's role at the time
 * of the call.
 */
#include "shell/browser/PageNavigation.h"

#include "app/Globals.h"
#include "media/im/UserManager.h"
#include "shell/browser/BrowserGlobals.h"

namespace client {

std::wstring RolePageUrl(int role, const std::wstring& path) { return (role == 3 ? g_studentUrl : g_teacherUrl) + path; }

namespace {
// The local reference keeps the browser alive through the call, even if the global is changed
// meanwhile.
void LoadRolePage(const wchar_t* path) {
  CefRefPtr<CefBrowser> browser = g_browser.get();
  if (!browser) return;
  browser->GetMainFrame()->LoadURL(CefString(RolePageUrl(g_userManager.GetRole(), path)));
}
}  // namespace

}  // namespace client

void LoadMainIndexPage() { client::LoadRolePage(L"/main/index"); }
void LoadLoginPage() { client::LoadRolePage(L"/main/toLogin"); }
void LoadLogoutPage() { client::LoadRolePage(L"/main/logout"); }
