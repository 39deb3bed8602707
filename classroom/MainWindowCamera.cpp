// The teacher camera on and off.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

void CMainWindow::OnOpenCameraClick() {
  LogNotBuiltYet(L"CMainWindow::OnOpenCameraClick");
}

void CMainWindow::OnCloseCameraClick() {
  LogNotBuiltYet(L"CMainWindow::OnCloseCameraClick");
}

LRESULT CMainWindow::OnOpencamera(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnOpencamera");
  return 0;
}

LRESULT CMainWindow::OnClosecamera(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnClosecamera");
  return 0;
}

void CMainWindow::OpenOwnCamera() { LogNotBuiltYet(L"CMainWindow::OpenOwnCamera"); }

void CMainWindow::CloseOwnCamera() { LogNotBuiltYet(L"CMainWindow::CloseOwnCamera"); }
