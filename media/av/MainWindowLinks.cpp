// Until the classroom window and its dialogs carry these members, each link writes its name to
// the log once and gives the neutral answer.
#include "media/av/MainWindowLinks.h"

#include <mutex>
#include <set>
#include <string>

#include "app/Globals.h"
#include "app/Log.h"
#include "media/im/MessageManager.h"

namespace {

// The insertion reports whether the name is new, so a link that is polled often still writes one
// line per process. The mutex keeps that true for callers on different threads.
void NotBuiltYet(const wchar_t* name) {
  static std::mutex lock;
  static std::set<std::wstring> logged;
  std::lock_guard guard(lock);
  if (logged.insert(name).second) WriteLog((std::wstring(name) + L" (not built yet)").c_str(), 1);
}

// Tests only whether the pointer is set and never follows it, so the links below do not touch the
// window object itself.
bool HasMainWindow() { return g_mainWindow.load() != nullptr; }

}  // namespace

// Built on the first call and shared by later callers until the process ends.
MainWindowLinks& MainWindowLinks::Instance() {
  static MainWindowLinks links;
  return links;
}

// Answers for real, through the message manager, and does not look at g_mainWindow.
HWND MainWindowLinks::MainWindowHandle() { return g_messageManager.GetMainWindowHandle(); }

void MainWindowLinks::AppendEnterClassFailedLine() {
  if (HasMainWindow()) NotBuiltYet(L"CMainWindow::AppendEnterClassFailedLine");
}

bool MainWindowLinks::IsNormalLayout() {
  if (HasMainWindow()) NotBuiltYet(L"CMainWindow::m_normalLayout");
  return false;
}

// The neutral answer is true here: with no classroom to ask, text counts as allowed.
bool MainWindowLinks::IsTextAllowed() {
  if (HasMainWindow()) NotBuiltYet(L"CMainWindow::m_textAllowed");
  return true;
}

void MainWindowLinks::OpenOwnCamera() {
  if (HasMainWindow()) NotBuiltYet(L"CMainWindow::OpenOwnCamera");
}

void MainWindowLinks::CountF2Press() {
  if (HasMainWindow()) NotBuiltYet(L"CMainWindow::m_f2PressCount");
}

bool MainWindowLinks::IsF2SpeakEnabled() {
  if (HasMainWindow()) NotBuiltYet(L"CMainWindow::btnF2Speak");
  return false;
}

// Shares its log name with IsF2SpeakEnabled, so whichever runs first writes the single line for
// both.
void MainWindowLinks::SetF2SpeakImage(const wchar_t*) {
  if (HasMainWindow()) NotBuiltYet(L"CMainWindow::btnF2Speak");
}

void MainWindowLinks::HideLoginWait() {
  if (HasMainWindow()) NotBuiltYet(L"ClassLoginWaitDlg");
}

void MainWindowLinks::ShowForceOffline() {
  if (HasMainWindow()) NotBuiltYet(L"ClassoffForceline");
}

bool MainWindowLinks::IsMixerMicOn() {
  if (HasMainWindow()) NotBuiltYet(L"CMixerDlg::m_micEnabled");
  return true;
}

// The name is ignored and the answer is null for every combo, so callers must check it before use.
CComboUI* MainWindowLinks::DeviceCombo(const wchar_t*) {
  if (HasMainWindow()) NotBuiltYet(L"CDerviceManageDlg combos");
  return nullptr;
}

CPipe* MainWindowLinks::DeviceLoopback() {
  if (HasMainWindow()) NotBuiltYet(L"CDerviceManageDlg::m_pipe");
  return nullptr;
}

void MainWindowLinks::ShowDeviceDialog() {
  if (HasMainWindow()) NotBuiltYet(L"CDerviceManageDlg::ShowWindow");
}

HWND MainWindowLinks::FullScreenButtonWindow() {
  if (HasMainWindow()) NotBuiltYet(L"CCefChildWndbtnDlg");
  return nullptr;
}

bool MainWindowLinks::IsEnlargeButtonVisible() {
  if (HasMainWindow()) NotBuiltYet(L"CCefChildWndbtnDlg enlarge button");
  return false;
}

void MainWindowLinks::RunPageScript(const wchar_t*) {
  if (HasMainWindow()) NotBuiltYet(L"g_browser ExecuteJavaScript");
}
