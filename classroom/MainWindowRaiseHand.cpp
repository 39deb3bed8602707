// Raise hand and question seats.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

void CMainWindow::OnAllowRaiseHandClick() {
  LogNotBuiltYet(L"CMainWindow::OnAllowRaiseHandClick");
}

void CMainWindow::OnBanRaiseHandClick() {
  LogNotBuiltYet(L"CMainWindow::OnBanRaiseHandClick");
}

void CMainWindow::OnClearSeatsClick() {
  LogNotBuiltYet(L"CMainWindow::OnClearSeatsClick");
}

LRESULT CMainWindow::OnRaiseHandModeTip(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnRaiseHandModeTip");
  return 0;
}

LRESULT CMainWindow::OnAllowraisehand(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnAllowraisehand");
  return 0;
}

LRESULT CMainWindow::OnBanraisehand(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnBanraisehand");
  return 0;
}

LRESULT CMainWindow::OnClearquestionseats(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnClearquestionseats");
  return 0;
}

LRESULT CMainWindow::OnRaisehandsuccess(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnRaisehandsuccess");
  return 0;
}

LRESULT CMainWindow::OnRaisehandfail(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnRaisehandfail");
  return 0;
}

LRESULT CMainWindow::OnApplyraisehand(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnApplyraisehand");
  return 0;
}
