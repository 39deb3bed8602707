// Chat sending: the input box, praise and flowers.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

void CMainWindow::OnSendTextClick() {
  LogNotBuiltYet(L"CMainWindow::OnSendTextClick");
}

void CMainWindow::OnPraiseClick() {
  LogNotBuiltYet(L"CMainWindow::OnPraiseClick");
}

void CMainWindow::OnFlowerClick() {
  LogNotBuiltYet(L"CMainWindow::OnFlowerClick");
}

void CMainWindow::SendChatText() {
  LogNotBuiltYet(L"CMainWindow::SendChatText");
}
