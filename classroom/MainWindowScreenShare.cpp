// Screen share: the displays, the region picker and the shared screen.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

void CMainWindow::StoreSecondMonitorRect() {
  LogNotBuiltYet(L"CMainWindow::StoreSecondMonitorRect");
}

LRESULT CMainWindow::OnScreenShareReopen(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnScreenShareReopen");
  return 0;
}

LRESULT CMainWindow::OnBeginScreenShareSDK(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnBeginScreenShareSDK");
  return 0;
}

LRESULT CMainWindow::OnBeginScreenShareRecv(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnBeginScreenShareRecv");
  return 0;
}

LRESULT CMainWindow::OnEndScreenShareRecv(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnEndScreenShareRecv");
  return 0;
}
