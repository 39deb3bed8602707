// Side-panel tabs and the system menu.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

void CMainWindow::OnDiscussClick() {
  LogNotBuiltYet(L"CMainWindow::OnDiscussClick");
}

void CMainWindow::OnMemberClick() {
  LogNotBuiltYet(L"CMainWindow::OnMemberClick");
}

void CMainWindow::OnTeacherOnlyClick() {
  LogNotBuiltYet(L"CMainWindow::OnTeacherOnlyClick");
}

void CMainWindow::OnHideRightClick() {
  LogNotBuiltYet(L"CMainWindow::OnHideRightClick");
}

void CMainWindow::OnMenuSysClick() {
  LogNotBuiltYet(L"CMainWindow::OnMenuSysClick");
}

void CMainWindow::OnMenuHelp() {
  LogNotBuiltYet(L"CMainWindow::OnMenuHelp");
}

void CMainWindow::OnMenuQuit() {
  LogNotBuiltYet(L"CMainWindow::OnMenuQuit");
}
