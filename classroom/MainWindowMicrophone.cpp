// Giving and taking the microphone.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

void CMainWindow::OnF2SpeakClick() {
  LogNotBuiltYet(L"CMainWindow::OnF2SpeakClick");
}

LRESULT CMainWindow::OnMemberMicButton(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnMemberMicButton");
  return 0;
}

LRESULT CMainWindow::OnOpenmic(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnOpenmic");
  return 0;
}

LRESULT CMainWindow::OnClosemic(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnClosemic");
  return 0;
}

void CMainWindow::CloseMicIfOpen() { LogNotBuiltYet(L"CMainWindow::CloseMicIfOpen"); }
