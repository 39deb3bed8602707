// Class begin and end.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

LRESULT CMainWindow::OnBeginclass(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnBeginclass");
  return 0;
}

LRESULT CMainWindow::OnEndclass(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnEndclass");
  return 0;
}
