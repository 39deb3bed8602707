// Class-state window updates: the classroom view and the class-over view (ClassStateWindowUpdates
// holds the steps).
#include "classroom/CMainWindow.h"
#include "classroom/ClassStateWindowUpdates.h"

LRESULT CMainWindow::OnClassInUpdateWindow(UINT, WPARAM, LPARAM, BOOL&) {
  return ClassStateWindowUpdates::OnClassInUpdateWindow(*this);
}

LRESULT CMainWindow::OnClassOverorBeforeUpdateWindow(UINT, WPARAM, LPARAM, BOOL&) {
  return ClassStateWindowUpdates::OnClassOverorBeforeUpdateWindow(*this);
}
