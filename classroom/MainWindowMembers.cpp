// Member table and the three side lists.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

void CMainWindow::InitRaiseHandList() {
  LogNotBuiltYet(L"CMainWindow::InitRaiseHandList");
}

void CMainWindow::InitMemberList() {
  LogNotBuiltYet(L"CMainWindow::InitMemberList");
}

void CMainWindow::InitSearchList() {
  LogNotBuiltYet(L"CMainWindow::InitSearchList");
}

void CMainWindow::OnSerachbarTextClick() {
  LogNotBuiltYet(L"CMainWindow::OnSerachbarTextClick");
}

void CMainWindow::TickSpeakingTime() {
  LogNotBuiltYet(L"CMainWindow::TickSpeakingTime");
}

void CMainWindow::TickMemberSearch() {
  LogNotBuiltYet(L"CMainWindow::TickMemberSearch");
}

void CMainWindow::TickMemberRefresh() {
  LogNotBuiltYet(L"CMainWindow::TickMemberRefresh");
}

int CMainWindow::CountPresentTeachers() {
  LogNotBuiltYet(L"CMainWindow::CountPresentTeachers");
  return 1;  // until the member table exists, a teacher counts as present
}

std::vector<std::string> CMainWindow::MemberTableIds() {
  LogNotBuiltYet(L"CMainWindow::m_memberTable");
  return {};
}

void CMainWindow::ResetSpeakingMemberRow() { LogNotBuiltYet(L"CMainWindow::ResetSpeakingMemberRow"); }
