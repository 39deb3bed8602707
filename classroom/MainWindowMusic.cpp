// Background music through the installed players.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

void CMainWindow::FindMusicPlayers() {
  LogNotBuiltYet(L"CMainWindow::FindMusicPlayers");
}

void CMainWindow::OnPlayMusicClick() {
  LogNotBuiltYet(L"CMainWindow::OnPlayMusicClick");
}

void CMainWindow::OnAssPlayMusicClick() {
  LogNotBuiltYet(L"CMainWindow::OnAssPlayMusicClick");
}

void CMainWindow::OnStopPlayMusicClick() {
  LogNotBuiltYet(L"CMainWindow::OnStopPlayMusicClick");
}

void CMainWindow::OnStopAssPlayMusicClick() {
  LogNotBuiltYet(L"CMainWindow::OnStopAssPlayMusicClick");
}

void CMainWindow::OnMenuSysMix() {
  LogNotBuiltYet(L"CMainWindow::OnMenuSysMix");
}

void CMainWindow::OnMenuWYCloud() {
  LogNotBuiltYet(L"CMainWindow::OnMenuWYCloud");
}

void CMainWindow::OnMenuQQ() {
  LogNotBuiltYet(L"CMainWindow::OnMenuQQ");
}

void CMainWindow::OnMenuKuWo() {
  LogNotBuiltYet(L"CMainWindow::OnMenuKuWo");
}

void CMainWindow::OnMenuKuGou() {
  LogNotBuiltYet(L"CMainWindow::OnMenuKuGou");
}

void CMainWindow::OnMenuDuoMi() {
  LogNotBuiltYet(L"CMainWindow::OnMenuDuoMi");
}
