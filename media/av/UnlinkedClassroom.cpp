#include "media/av/UnlinkedClassroom.h"

#include <atomic>
#include <mutex>
#include <set>
#include <string>

#include "app/Globals.h"
#include "app/Log.h"
#include "media/im/MessageManager.h"

namespace {

std::atomic<IVideoViewClassroom*> g_classroomLinks{nullptr};

void LogUnlinked(const wchar_t* name) {
  static std::mutex lock;
  static std::set<std::wstring> logged;
  std::lock_guard guard(lock);
  if (logged.insert(name).second) WriteLog((std::wstring(name) + L" (not linked)").c_str(), 1);
}

// Only a running classroom has anything to miss.
bool HasMainWindow() { return g_mainWindow.load() != nullptr; }

}  // namespace

void SetVideoViewClassroom(IVideoViewClassroom* links) { g_classroomLinks = links; }

IVideoViewClassroom& GetVideoViewClassroom() {
  IVideoViewClassroom* links = g_classroomLinks.load();
  return links ? *links : UnlinkedClassroom::Instance();
}

UnlinkedClassroom& UnlinkedClassroom::Instance() {
  static UnlinkedClassroom links;
  return links;
}

HWND UnlinkedClassroom::MainWindowHandle() { return g_messageManager.GetMainWindowHandle(); }

void UnlinkedClassroom::AppendEnterClassFailedLine() {
  if (HasMainWindow()) LogUnlinked(L"CMainWindow::AppendEnterClassFailedLine");
}

bool UnlinkedClassroom::IsNormalLayout() {
  if (HasMainWindow()) LogUnlinked(L"CMainWindow::m_normalLayout");
  return false;
}

bool UnlinkedClassroom::IsTextAllowed() {
  if (HasMainWindow()) LogUnlinked(L"CMainWindow::m_textAllowed");
  return true;
}

void UnlinkedClassroom::OpenOwnCamera() {
  if (HasMainWindow()) LogUnlinked(L"CMainWindow::OpenOwnCamera");
}

void UnlinkedClassroom::OnOwnCameraFailed(int) {
  if (HasMainWindow()) LogUnlinked(L"CMainWindow::OnOwnCameraFailed");
}

void UnlinkedClassroom::OnScreenShareFailed(int) {
  if (HasMainWindow()) LogUnlinked(L"CMainWindow::OnScreenShareFailed");
}

void UnlinkedClassroom::CountF2Press() {
  if (HasMainWindow()) LogUnlinked(L"CMainWindow::m_f2PressCount");
}

bool UnlinkedClassroom::IsF2SpeakEnabled() {
  if (HasMainWindow()) LogUnlinked(L"CMainWindow::btnF2Speak");
  return false;
}

void UnlinkedClassroom::SetF2SpeakImage(const wchar_t*) {
  if (HasMainWindow()) LogUnlinked(L"CMainWindow::btnF2Speak");
}

void UnlinkedClassroom::HideLoginWait() {
  if (HasMainWindow()) LogUnlinked(L"ClassLoginWaitDlg");
}

void UnlinkedClassroom::ShowForceOffline() {
  if (HasMainWindow()) LogUnlinked(L"ClassoffForceline");
}

bool UnlinkedClassroom::IsMixerMicOn() {
  if (HasMainWindow()) LogUnlinked(L"CMixerDlg::m_micEnabled");
  return true;
}

CComboUI* UnlinkedClassroom::DeviceCombo(const wchar_t*) {
  if (HasMainWindow()) LogUnlinked(L"CDerviceManageDlg combos");
  return nullptr;
}

CPipe* UnlinkedClassroom::DeviceLoopback() {
  if (HasMainWindow()) LogUnlinked(L"CDerviceManageDlg::m_pipe");
  return nullptr;
}

void UnlinkedClassroom::ShowDeviceDialog() {
  if (HasMainWindow()) LogUnlinked(L"CDerviceManageDlg::ShowWindow");
}

HWND UnlinkedClassroom::FullScreenButtonWindow() {
  if (HasMainWindow()) LogUnlinked(L"CCefChildWndbtnDlg");
  return nullptr;
}

bool UnlinkedClassroom::IsEnlargeButtonVisible() {
  if (HasMainWindow()) LogUnlinked(L"CCefChildWndbtnDlg enlarge button");
  return false;
}

void UnlinkedClassroom::RunPageScript(const wchar_t*) {
  if (HasMainWindow()) LogUnlinked(L"g_browser ExecuteJavaScript");
}
