// Leaving the lesson and resetting the classroom.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

void CMainWindow::OnReturnMainClick() {
  LogNotBuiltYet(L"CMainWindow::OnReturnMainClick");
}

bool CMainWindow::LeaveLesson(bool) {
  LogNotBuiltYet(L"CMainWindow::LeaveLesson");
  return false;
}

void CMainWindow::StartClassStateReport(int) {
  LogNotBuiltYet(L"CMainWindow::StartClassStateReport");
}
