// Chat display: received lines and tip lines in the chat readers.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

LRESULT CMainWindow::OnNewChatLines(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnNewChatLines");
  return 0;
}

void CMainWindow::AppendTipLine(const std::wstring&) {
  LogNotBuiltYet(L"CMainWindow::AppendTipLine");
}
