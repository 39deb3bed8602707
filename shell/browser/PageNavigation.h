// The school's main, login and logout pages in the program's browser: the role's base URL
// (student 3, else teacher) and the path, loaded into the page browser's main frame. Any thread;
// nothing happens while there is no page browser.
#pragma once

#include <string>

void LoadMainIndexPage();
void LoadLoginPage();
void LoadLogoutPage();

namespace client {
// The role's base URL followed by the path.
std::wstring RolePageUrl(int role, const std::wstring& path);
}  // namespace client
