// Class-state window updates: the classroom view and the class-over view (ClassStateWindowUpdates
// holds the steps).
#include "classroom/CMainWindow.h"
#include "classroom/ClassStateWindowUpdates.h"
#include "classroom/MainWindowClassroomHost.h"

LRESULT CMainWindow::OnClassInUpdateWindow(UINT, WPARAM, LPARAM, BOOL&) {
  MainWindowClassroomHost host(*this);
  return ClassStateWindowUpdates::OnClassInUpdateWindow(host);
}

LRESULT CMainWindow::OnClassOverorBeforeUpdateWindow(UINT, WPARAM, LPARAM, BOOL&) {
  MainWindowClassroomHost host(*this);
  return ClassStateWindowUpdates::OnClassOverorBeforeUpdateWindow(host);
}
