// Network loss, re-login and the confirmed ways out of the classroom.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

LRESULT CMainWindow::OnImConnectionChanged(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnImConnectionChanged");
  return 0;
}

LRESULT CMainWindow::OnRestoreDevices(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnRestoreDevices");
  return 0;
}

LRESULT CMainWindow::OnStopCameraDevice(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnStopCameraDevice");
  return 0;
}

LRESULT CMainWindow::OnStudentLeaveConfirmed(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnStudentLeaveConfirmed");
  return 0;
}

LRESULT CMainWindow::OnTeacherLeaveConfirmed(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnTeacherLeaveConfirmed");
  return 0;
}

LRESULT CMainWindow::OnEndClassLeaveConfirmed(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnEndClassLeaveConfirmed");
  return 0;
}

LRESULT CMainWindow::OnOutLineLogin(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnOutLineLogin");
  return 0;
}

LRESULT CMainWindow::OnOutLineExit(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnOutLineExit");
  return 0;
}

LRESULT CMainWindow::OnReconnServer(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnReconnServer");
  return 0;
}

LRESULT CMainWindow::OnLoginWait(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnLoginWait");
  return 0;
}
