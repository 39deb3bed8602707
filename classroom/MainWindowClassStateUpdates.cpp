// Class-state window updates: the classroom view and the class-over view.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

LRESULT CMainWindow::OnClassInUpdateWindow(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnClassInUpdateWindow");
  return 0;
}

LRESULT CMainWindow::OnClassOverorBeforeUpdateWindow(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnClassOverorBeforeUpdateWindow");
  return 0;
}
