/*
 * Keeps the shared screen region in step with a frame the user can move and size. A move or size
 * change ends in OnFrameMoved, which records the new rectangle in g_shareRect, moves the toolbar
 * along, closes a running share and starts a timer. When the timer fires, Reopen clamps the region
 * to the monitor, fits the frame to it and opens the share there. If that fails, the whole share
 * is ended through the toolbar's Quit. OpenShare and CloseShare use the test device when one is
 * set, otherwise the video view's wrapper.
 */
#include "dialogs/ClassScreenShareDlg.h"

#include <string>

#include "app/Globals.h"
#include "app/Log.h"
#include "classroom/CMainWindow.h"
#include "classroom/WindowMessages.h"
#include "dialogs/ShareFrameGeometry.h"
#include "platform/win32/WindowRegion.h"

namespace geometry = ShareFrameGeometry;

void ClassScreenShareDlg::InitWindow() {
  m_sharing = false;
  ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, ::GetWindowLongW(m_hWnd, GWL_EXSTYLE) | static_cast<LONG>(WS_EX_TOOLWINDOW));
  ShapeToBand();
}

RECT ClassScreenShareDlg::Monitor() const {
  MONITORINFO info{};
  // GetMonitorInfoW fails unless cbSize is filled in; on failure the primary screen's size is
  // used.
  info.cbSize = sizeof(info);
  if (::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info)) return info.rcMonitor;
  return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

// The client area in screen coordinates, the form in which g_shareRect is compared with the frame.
RECT ClassScreenShareDlg::WindowOnScreen() const {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  POINT origin{0, 0};
  ::ClientToScreen(m_hWnd, &origin);
  return RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

// The shape depends on the client size, so it is built again on each WM_SIZE. After a successful
// SetWindowRgn the system owns the region, and it must not be deleted here. An empty client area
// leaves the old shape in place.
void ClassScreenShareDlg::ShapeToBand() {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  ::SetWindowRgn(m_hWnd, ::CreateRegionFromRects(geometry::BandRects(client.right, client.bottom)), TRUE);
}

LRESULT ClassScreenShareDlg::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_CLOSE:
      return 0;
    case WM_MOVE:
      OnFrameMoved();
      break;
    case WM_SIZE:
      ShapeToBand();
      // A size change can leave the origin where it was, so a WM_MOVE is sent to run the same
      // close and reopen path.
      if (m_sharing) ::SendMessageW(m_hWnd, WM_MOVE, 0, 0);
      break;
    case WM_LBUTTONDOWN:
      m_pressPoint = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      break;
    case WM_LBUTTONUP:
      // Both points are client coordinates. A release exactly at the press point sends nothing; a
      // press at (5, 5) released at (5, 9) does.
      if (GET_X_LPARAM(lParam) != m_pressPoint.x || GET_Y_LPARAM(lParam) != m_pressPoint.y)
        if (CMainWindow* main = g_mainWindow.load()) ::SendMessageW(main->GetHWND(), WM_CLASS_SCREEN_SHARE_3364, 0, 0);
      break;
    default:
      break;
  }
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

LRESULT ClassScreenShareDlg::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM, BOOL& bHandled) {
  if (uMsg == WM_TIMER && wParam == kReopenTimer) {
    Reopen();
    bHandled = TRUE;
  }
  return 0;
}

int ClassScreenShareDlg::OpenShare(const RECT& area) {
  if (m_testDevice) return m_testDevice->Open(area, kShareFps);
  CMainWindow* main = g_mainWindow.load();
  // Without a classroom window the result is 1, which Reopen treats as a failure like any other
  // nonzero code.
  return main ? main->VideoView().m_sdkWrapper.OpenScreenShare(area.left, area.top, area.right, area.bottom, kShareFps) : 1;
}

int ClassScreenShareDlg::CloseShare() {
  if (m_testDevice) return m_testDevice->Close();
  CMainWindow* main = g_mainWindow.load();
  return main ? main->VideoView().m_sdkWrapper.CloseScreenShare() : 1;
}

void ClassScreenShareDlg::OnFrameMoved() {
  const RECT monitor = Monitor();
  g_shareRect = geometry::Clamp(g_shareRect, monitor);
  const RECT frame = WindowOnScreen();
  // This test stops the recursion: Reopen sets g_shareRect before it moves the window, so the
  // WM_MOVE caused by that move finds both rectangles equal and does not close the share again.
  if (geometry::Equal(frame, g_shareRect)) return;
  g_shareRect = frame;
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOACTIVATE);
  CMainWindow* main = g_mainWindow.load();
  if (!main) return;
  const POINT toolbar = geometry::ToolbarOrigin(frame, monitor);
  ::SetWindowPos(main->m_classScreenQuitShareDlg.GetHWND(), HWND_TOPMOST, toolbar.x, toolbar.y, geometry::kToolbarWidth,
                 geometry::kToolbarHeight, SWP_NOACTIVATE);
  // Setting the timer again under the same id restarts it, so moves at 0, 200 and 400 ms lead to
  // one Reopen at about 900 ms. The timer also runs when nothing is shared, and Reopen then only
  // clamps the region.
  if (m_sharing) {
    CloseShare();
    m_closedByMove = true;
  }
  ::SetTimer(m_hWnd, kReopenTimer, 500, nullptr);
}

// A window timer repeats until it is killed, so it is stopped first to get a single run for each
// series of moves.
void ClassScreenShareDlg::Reopen() {
  ::KillTimer(m_hWnd, kReopenTimer);
  g_shareRect = geometry::Clamp(g_shareRect, Monitor());
  CMainWindow* main = g_mainWindow.load();
  if (!main || !m_sharing) return;
  // The frame follows a region cut to the screen, so the red band shows what is shared.
  const RECT region = g_shareRect;
  if (!geometry::Equal(region, WindowOnScreen()))
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, region.left, region.top, region.right - region.left, region.bottom - region.top,
                   SWP_NOACTIVATE);
  // A move back onto the last region closed the share too: it opens again then as well.
  if (geometry::Equal(region, m_lastOpened) && !m_closedByMove) return;
  // This keeps the frame's region, not the area computed from it below, because the comparison
  // above is made with frame regions. A frame dragged from x = 100 to 300 and back to 100 matches
  // it, yet opens again because m_closedByMove is set.
  m_lastOpened = region;
  m_closedByMove = false;
  const RECT area = geometry::ShareArea(region);
  const int result = OpenShare(area);
  if (result == 0) return;
  WriteLog((L"ClassScreenShareDlg: the screen share did not open again, code " + std::to_wstring(result)).c_str(), 1);
  // Quit hides the frame and toolbar, clears m_sharing and tells the class, so the toast appears
  // once the share has ended on this side.
  main->m_classScreenQuitShareDlg.Quit();
  main->ShowToast(L"屏幕分享失败，请重新分享");
}
