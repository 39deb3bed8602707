// Chat muting of students.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

LRESULT CMainWindow::OnMemberTextBanButton(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnMemberTextBanButton");
  return 0;
}

LRESULT CMainWindow::OnBantext(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnBantext");
  return 0;
}

LRESULT CMainWindow::OnAllowtext(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnAllowtext");
  return 0;
}
