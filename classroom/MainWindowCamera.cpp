// The teacher's camera: opened and closed with btnOpenCamera / btnCloseCamera, announced to the
// class, shown or hidden by the others when the command arrives.
#include <string>

#include "app/Log.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/ControlGeometry.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"

namespace {

constexpr int kTeacher = 1;

void ShowRender(VideoRender* render, bool show) {
  if (render && render->GetSafeHwnd()) ::ShowWindow(render->GetSafeHwnd(), show ? SW_SHOW : SW_HIDE);
}

}  // namespace

bool CMainWindow::OpenOwnCameraDevice() {
  ::SendMessageW(VideoViewWindow(), WM_CLASS_RELAYOUT, 0, 0);
  CVideoViewDlg& view = VideoView();
  if (view.m_cameraOn) return true;
  const int result = view.m_sdkWrapper.OpenCamera();
  if (result != 0) {
    // The flag says what the room did: nothing is shown and nothing is announced.
    WriteLog((L"CMainWindow::OpenOwnCamera: the camera did not open, code " + std::to_wstring(result)).c_str(), 1);
    ShowToast(L"摄像头打开失败，请检查摄像头");
    return false;
  }
  view.m_cameraOn = true;
  SetControlVisible(m_ui.btnOpenCamera, false);
  SetControlVisible(m_ui.btnCloseCamera, true);
  ShowVideoView();
  ShowRender(view.m_ownCameraRender.get(), true);
  return true;
}

void CMainWindow::CloseOwnCamera() {
  CVideoViewDlg& view = VideoView();
  if (!view.m_cameraOn) return;
  view.m_cameraOn = false;
  ShowRender(view.m_ownCameraRender.get(), false);
  SetControlVisible(m_ui.btnOpenCamera, true);
  SetControlVisible(m_ui.btnCloseCamera, false);
  view.m_sdkWrapper.CloseCamera();
}

void CMainWindow::OnOpenCameraClick() {
  // Already open: nothing opens again, the class hears it again.
  if (OpenOwnCameraDevice()) ClassroomMessage::Queue(ClassroomMessage::Native("opencamera", ""));
}

void CMainWindow::OnCloseCameraClick() {
  CloseOwnCamera();
  ClassroomMessage::Queue(ClassroomMessage::Native("closecamera", ""));
}

// The room refused the camera after the open was asked for: the buttons and the class follow.
void CMainWindow::OnOwnCameraFailed(int result) {
  WriteLog((L"CMainWindow::OnOwnCameraFailed code " + std::to_wstring(result)).c_str(), 1);
  ShowRender(VideoView().m_ownCameraRender.get(), false);
  SetControlVisible(m_ui.btnOpenCamera, true);
  SetControlVisible(m_ui.btnCloseCamera, false);
  if (g_userManager.GetRole() == kTeacher) ClassroomMessage::Queue(ClassroomMessage::Native("closecamera", ""));
  ShowToast(L"摄像头打开失败，请检查摄像头");
}

LRESULT CMainWindow::OnOpencamera(UINT, WPARAM, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnOpencamera", 1);
  if (g_userManager.GetRole() != kTeacher) ShowRemoteCameraView(true);
  return 0;
}

LRESULT CMainWindow::OnClosecamera(UINT, WPARAM, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnClosecamera", 1);
  if (g_userManager.GetRole() != kTeacher) ShowRemoteCameraView(false);
  return 0;
}
