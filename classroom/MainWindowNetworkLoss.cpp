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

// 0: the lesson's login started, 1: the room was entered. The return button waits for the login.
LRESULT CMainWindow::OnLoginWait(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&) {
  if (m_ui.btnReturnMain) m_ui.btnReturnMain->SetEnabled(wParam != 0);
  ::SendMessageW(m_classLoginWaitDlg.GetHWND(), uMsg, wParam, lParam);
  return 0;
}
