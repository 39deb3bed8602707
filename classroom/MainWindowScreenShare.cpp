// Screen share, the classroom window's side: the second display, the region picker made anew, the
// share started on the chosen region and announced, and a received share shown or hidden.
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Log.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/MainWindowTimerIds.h"
#include "classroom/WindowMessages.h"
#include "media/av/ScreenFrameSize.h"
#include "media/im/UserManager.h"
#include "platform/win32/Utf8.h"

namespace {

// Handles both sides of a screen share. For the sender it passes the chosen area to the video SDK,
// places the frame and toolbar, and starts a one-shot delay after which AnnounceScreenShare tells
// the class. m_screenSharing says that a share runs and m_screenShareAnnounced that the class
// knows of it; OnScreenShareFailed needs both to undo exactly what was done. For a receiver the
// handlers show or hide the screen picture and record its state.
constexpr UINT kRegionPickerTemplate = 102;
constexpr int kToolbarWidth = 194;
constexpr int kToolbarHeight = 34;
constexpr int kScreenFps = 10;
constexpr UINT kAnnounceDelayMs = 1000;
constexpr int kOwnCameraWidth = 176;
constexpr int kOwnCameraHeight = 132;

// Gets the caller's vector through the LPARAM. A display whose data cannot be read is left out,
// and TRUE keeps the enumeration going.
BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  // GetMonitorInfoW fails unless the size is filled in beforehand.
  info.cbSize = sizeof info;
  if (::GetMonitorInfoW(monitor, &info)) reinterpret_cast<std::vector<RECT>*>(list)->push_back(info.rcMonitor);
  return TRUE;
}

// Raises a window above the others without taking the focus from the one in use.
void PlaceTopmost(HWND window, int x, int y, int width, int height) {
  if (window) ::SetWindowPos(window, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE);
}

}  // namespace

// Stores the first suitable display in enumeration order. With a primary width of 1920, a display
// from 1920 to 3840 is taken with width 1920, while one starting at -1920 is passed over.
void CMainWindow::StoreSecondMonitorRect() {
  std::vector<RECT> monitors;
  ::EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
  const int primaryWidth = ::GetSystemMetrics(SM_CXSCREEN);
  // Cleared first, so that a display that has since been unplugged does not linger; width 0 then
  // stands for no second display.
  m_secondMonitor = MonitorArea{};
  // The display that starts at or right of the primary screen's right edge.
  for (const RECT& area : monitors) {
    if (area.left < primaryWidth) continue;
    m_secondMonitor = MonitorArea{area.left, area.top, area.right - area.left, area.bottom - area.top};
    return;
  }
}

LRESULT CMainWindow::OnScreenShareReopen(UINT, WPARAM, LPARAM, BOOL&) {
  // Destroys the old picker before the new one is built; assigning the new one directly would have
  // both alive for a moment.
  m_screenShareDlg.reset();
  m_screenShareDlg = std::make_unique<ScreenShareDlg>();
  m_screenShareDlg->Create(kRegionPickerTemplate, nullptr);
  return 0;
}

LRESULT CMainWindow::OnBeginScreenShareSDK(UINT, WPARAM wParam, LPARAM, BOOL&) {
  const bool fullScreen = wParam == 1;
  // A local copy, so the area sent to the SDK and the windows placed later rest on the same
  // rectangle. It stays the outer frame, while shared is the picture inside it.
  const RECT chosen = g_shareRect;
  // A region keeps the red frame out of the picture.
  const RECT shared = fullScreen ? chosen : RECT{chosen.left + 4, chosen.top + 16, chosen.right - 4, chosen.bottom - 11};
  // The inset takes 8 pixels of width and 27 of height. A region from 0 to 27 in height gives top
  // 16 and bottom 16 and is refused; one pixel more passes.
  if (shared.right <= shared.left || shared.bottom <= shared.top) {
    CString line;
    line.Format(L"CMainWindow::OnBeginScreenShareSDK refused, Rect %d-%d-%d-%d", static_cast<int>(shared.left),
                static_cast<int>(shared.top), static_cast<int>(shared.right), static_cast<int>(shared.bottom));
    WriteLog(line, 1);
    ShowToast(L"共享区域无效，请重新选择");
    return 0;
  }
  CVideoViewDlg& view = VideoView();
  const int result = view.m_sdkWrapper.OpenScreenShare(shared.left, shared.top, shared.right, shared.bottom, kScreenFps);
  CString line;
  line.Format(L"CMainWindow::OnBeginScreenShareSDK retcoede %d , Rect %d-%d-%d-%d", result, static_cast<int>(shared.left),
              static_cast<int>(shared.top), static_cast<int>(shared.right), static_cast<int>(shared.bottom));
  WriteLog(line, 1);
  // Nothing on the screen has been changed yet, so a refusal by the SDK needs no undoing.
  if (result != 0) {
    ShowToast(L"屏幕分享失败，请稍后再试");
    return 0;
  }
  // From here the share counts as running, but not as announced: a failure within the delay must
  // not send an end to a class that heard no beginning.
  m_screenSharing = true;
  m_screenShareAnnounced = false;
  m_classScreenShareDlg.m_sharing = true;
  if (fullScreen) {
    m_classScreenShareDlg.ShowWindow(false, false);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    // With a 1920 wide primary and a 2560 wide second display the toolbar starts at 1920, on the
    // second one. With equal widths or no second display it starts at 1726, flush with the
    // primary's right edge.
    const int x = m_secondMonitor.width > screenWidth ? screenWidth : screenWidth - kToolbarWidth;
    PlaceTopmost(m_classScreenQuitShareDlg.GetHWND(), x, ::GetSystemMetrics(SM_CYSCREEN) - 88, kToolbarWidth, kToolbarHeight);
  } else {
    // The frame takes the chosen rectangle, not the shared one, so it surrounds the picture
    // instead of appearing in it.
    PlaceTopmost(m_classScreenShareDlg.GetHWND(), chosen.left, chosen.top, chosen.right - chosen.left,
                 chosen.bottom - chosen.top);
    m_classScreenShareDlg.ShowWindow(true, false);
    // The toolbar ends at the region's right edge and overlaps its lower border by 5 pixels.
    PlaceTopmost(m_classScreenQuitShareDlg.GetHWND(), chosen.right - kToolbarWidth, chosen.bottom - 5, kToolbarWidth,
                 kToolbarHeight);
  }
  m_classScreenQuitShareDlg.ShowWindow(true, false);

  ClearVideoNormalLayout();
  ::SendMessageW(m_cefChild.GetHWND(), WM_MOVE, 0, 0);
  ::SendMessageW(VideoViewWindow(), WM_CLASS_RELAYOUT, 0, 0);
  if (VideoRender* screen = view.m_screenRender.get()) ::ShowWindow(screen->GetSafeHwnd(), SW_SHOW);
  // Puts the own camera picture in the lower right corner: 186 minus the width 176, and 142 minus
  // the height 132, each leave a margin of 10 pixels.
  if (VideoRender* camera = view.m_ownCameraRender.get()) {
    RECT client{};
    ::GetClientRect(VideoViewWindow(), &client);
    ::ShowWindow(camera->GetSafeHwnd(), SW_SHOW);
    ::SetWindowPos(camera->GetSafeHwnd(), nullptr, client.right - 186, client.bottom - 142, kOwnCameraWidth,
                   kOwnCameraHeight, SWP_NOZORDER);
  }
  // The class hears of the share once its first pictures are out; the window keeps serving
  // meanwhile.
  ::SetTimer(m_hWnd, MainWindowTimer::kScreenShareAnnounce, kAnnounceDelayMs, nullptr);
  return 0;
}

// Runs on the delay's first tick and stops the timer, which would otherwise fire every second and
// repeat the announcement.
void CMainWindow::AnnounceScreenShare() {
  ::KillTimer(m_hWnd, MainWindowTimer::kScreenShareAnnounce);
  // The share may have ended during the delay; the class is then told nothing.
  if (!m_screenSharing) return;
  m_screenShareAnnounced = true;
  const std::string teacher = Utf8::FromWide(g_userManager.GetTeacherId().GetString());
  ClassroomMessage::Queue(ClassroomMessage::Native("beginscreenshare", teacher));
}

// The room refused the screen video after the share had started: the share ends here and for the
// class.
void CMainWindow::OnScreenShareFailed(int result) {
  WriteLog((L"CMainWindow::OnScreenShareFailed code " + std::to_wstring(result)).c_str(), 1);
  // A failure reported for a share that has already ended must neither hide windows again nor show
  // the toast.
  if (!m_screenSharing) return;
  ::KillTimer(m_hWnd, MainWindowTimer::kScreenShareAnnounce);
  // Kept aside because the flag is cleared before it is needed to decide on the end command.
  const bool announced = m_screenShareAnnounced;
  m_screenShareAnnounced = false;
  m_screenSharing = false;
  m_classScreenShareDlg.m_sharing = false;
  m_classScreenShareDlg.ShowWindow(false, false);
  m_classScreenQuitShareDlg.ShowWindow(false, false);
  if (VideoRender* screen = VideoView().m_screenRender.get()) ::ShowWindow(screen->GetSafeHwnd(), SW_HIDE);
  // Only a class that was told of the beginning is told of the end.
  if (announced) {
    const std::string teacher = Utf8::FromWide(g_userManager.GetTeacherId().GetString());
    ClassroomMessage::Queue(ClassroomMessage::Native("endscreenshare", teacher));
  }
  ShowToast(L"屏幕分享失败，请稍后再试");
}

LRESULT CMainWindow::OnBeginScreenShareRecv(UINT, WPARAM, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnBeginScreenShareRecv", 1);
  if (VideoRender* screen = VideoView().m_screenRender.get()) ::ShowWindow(screen->GetSafeHwnd(), SW_SHOW);
  m_teacherScreenShown = true;
  return 0;
}

LRESULT CMainWindow::OnEndScreenShareRecv(UINT, WPARAM, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnEndScreenShareRecv", 1);
  if (VideoRender* screen = VideoView().m_screenRender.get()) ::ShowWindow(screen->GetSafeHwnd(), SW_HIDE);
  VideoView().m_screenLayout = true;
  m_teacherScreenShown = false;
  // The size is set before WM_MOVE is sent, since that message is handled at once and whatever
  // lays out the picture then has to find these values.
  g_screenFrameHeight = 621;
  g_screenFrameWidth = 889;
  SendMessage(WM_MOVE, 0, 0);
  return 0;
}
