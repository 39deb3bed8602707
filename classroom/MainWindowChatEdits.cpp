// Chat edits: context menus, focus, pictures and emoji in the three chat edits.
// Each handler writes its name to the log until its behaviour is built here.
#include <string>

#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"

void CMainWindow::InstallChatPictureSupport() {
  LogNotBuiltYet(L"CMainWindow::InstallChatPictureSupport");
}

void CMainWindow::SetReaderLineSpacing() {
  LogNotBuiltYet(L"CMainWindow::SetReaderLineSpacing");
}

LRESULT CMainWindow::ShowEditMenu(POINT) {
  LogNotBuiltYet(L"CMainWindow::ShowEditMenu");
  return 0;
}

LRESULT CMainWindow::OpenChatPicture(POINT) {
  LogNotBuiltYet(L"CMainWindow::OpenChatPicture");
  return 0;
}

LRESULT CMainWindow::HandleLButtonDown(POINT) {
  LogNotBuiltYet(L"CMainWindow::HandleLButtonDown");
  return 0;
}

LRESULT CMainWindow::HandleLButtonUp(POINT) {
  LogNotBuiltYet(L"CMainWindow::HandleLButtonUp");
  return 0;
}

void CMainWindow::PasteIntoSendEdit() {
  LogNotBuiltYet(L"CMainWindow::PasteIntoSendEdit");
}

LRESULT CMainWindow::OnSendEditNotify(LPARAM) {
  LogNotBuiltYet(L"CMainWindow::OnSendEditNotify");
  return 0;
}

LRESULT CMainWindow::OnRecvEditLink(LPARAM) {
  LogNotBuiltYet(L"CMainWindow::OnRecvEditLink");
  return 0;
}

LRESULT CMainWindow::OnInsertEmoji(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnInsertEmoji");
  return 0;
}

LRESULT CMainWindow::OnInsertRecentEmoji(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnInsertRecentEmoji");
  return 0;
}

LRESULT CMainWindow::OnScreenshotReady(UINT, WPARAM, LPARAM, BOOL&) {
  LogNotBuiltYet(L"CMainWindow::OnScreenshotReady");
  return 0;
}

void CMainWindow::OnSendEditCut() {
  LogNotBuiltYet(L"CMainWindow::OnSendEditCut");
}

void CMainWindow::OnSendEditCopy() {
  LogNotBuiltYet(L"CMainWindow::OnSendEditCopy");
}

void CMainWindow::OnSendEditPaste() {
  LogNotBuiltYet(L"CMainWindow::OnSendEditPaste");
}

void CMainWindow::OnSendEditSelAll() {
  LogNotBuiltYet(L"CMainWindow::OnSendEditSelAll");
}

void CMainWindow::OnSendEditSaveAs() {
  LogNotBuiltYet(L"CMainWindow::OnSendEditSaveAs");
}

void CMainWindow::OnRecvEditCopy() {
  LogNotBuiltYet(L"CMainWindow::OnRecvEditCopy");
}

void CMainWindow::OnRecvEditSaveAs() {
  LogNotBuiltYet(L"CMainWindow::OnRecvEditSaveAs");
}

void CMainWindow::OnRecvEditSelAll() {
  LogNotBuiltYet(L"CMainWindow::OnRecvEditSelAll");
}

void CMainWindow::OnRecvEditClear() {
  LogNotBuiltYet(L"CMainWindow::OnRecvEditClear");
}

void CMainWindow::OnTeacherOnlyEditCopy() {
  LogNotBuiltYet(L"CMainWindow::OnTeacherOnlyEditCopy");
}

void CMainWindow::OnTeacherOnlyEditSelAll() {
  LogNotBuiltYet(L"CMainWindow::OnTeacherOnlyEditSelAll");
}

void CMainWindow::OnTeacherOnlyEditSaveAs() {
  LogNotBuiltYet(L"CMainWindow::OnTeacherOnlyEditSaveAs");
}

void CMainWindow::OnTeacherOnlyEditClear() {
  LogNotBuiltYet(L"CMainWindow::OnTeacherOnlyEditClear");
}

LRESULT CMainWindow::OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  return WindowImplBase::OnKillFocus(uMsg, wParam, lParam, bHandled);
}

LRESULT CMainWindow::OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  return WindowImplBase::OnSetFocus(uMsg, wParam, lParam, bHandled);
}
