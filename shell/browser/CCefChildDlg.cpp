#include "shell/browser/CCefChildDlg.h"

#include "app/Globals.h"
#include "classroom/WindowMessages.h"
#include "media/av/ScreenFrameSize.h"
#include "media/im/UserManager.h"
#include "platform/cef/CefBrowserHost.h"
#include "shell/browser/BrowserGlobals.h"
#include "shell/browser/CefBrowserWrapper.h"
#include "shell/browser/ClassroomWindowLink.h"

namespace {

void Place(HWND window, int x, int y, int width, int height) {
  if (window) ::SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Placed in the order of the relayout, each above the last: the page, its overlays, the video,
// then the video's buttons.
void PlaceOnTop(HWND window, int x, int y, int width, int height) {
  if (window) ::SetWindowPos(window, HWND_TOP, x, y, width, height, SWP_NOACTIVATE);
}

void Show(HWND window, bool show) {
  if (window) ::ShowWindow(window, show ? SW_SHOW : SW_HIDE);
}

// The course-invitation windows keep their size; only their place follows the host.
void CentreAt(HWND window, int x, int y) {
  if (window) ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void CCefChildDlg::InitWindow() {
  m_firstLayoutPending = true;
  m_videoView.Create(m_hWnd, L"", WS_CHILD, 0);
  m_videoView.ShowWindow(true, false);
  m_cefWnd = dynamic_cast<CVerticalLayoutUI*>(m_PaintManager.FindControl(L"cefWnd"));
  if (m_cefWnd) {
    auto* wrapper = new CefBrowserWrapper(m_hWnd);
    wrapper->OnNotify += [](void*) { return true; };
    m_cefWnd->Add(wrapper);  // last, so that the first layout of "cefWnd" makes the browser
  }
  m_pipButtons.Create(m_hWnd, L"", WS_CHILD, 0);
  m_pipButtons.SetTargets(m_hWnd, m_videoView.GetHWND());
  m_pipButtons.ShowWindow(true, false);
  m_fullScreenButtons.Create(m_hWnd, L"", WS_CHILD, 0);
  m_fullScreenButtons.SetTargets(m_hWnd, m_videoView.GetHWND());
  m_beforeOverDlg.Create(m_hWnd, L"", WS_CHILD, 0);
  m_waitScreenShareDlg.Create(m_hWnd, L"", WS_CHILD, 0);
}

void CCefChildDlg::Notify(TNotifyUI&) {}  // "click" and "setfocus" come here and change nothing

LRESULT CCefChildDlg::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CLOSE) return 0;
  if (uMsg == WM_MOVE) Relayout();
  return ClassPopupWnd::HandleMessage(uMsg, wParam, lParam);
}

client::host_layout::Rect CCefChildDlg::VideoRect() {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  m_aspect.Offer(g_screenFrameHeight.load(), g_screenFrameWidth.load());
  return client::host_layout::VideoRect(client.right, client.bottom, m_pipButtons.m_smallVideo, m_aspect);
}

// Hidden before class, the enlarge button comes back with the video: without it the video (and a
// shared screen) stays a corner picture.
void CCefChildDlg::ShowVideoButtons() {
  const bool inClass = client::host_layout::VideoShown(g_uiState.load(), g_classState.load());
  Show(m_pipButtons.GetHWND(), inClass && ::IsWindowVisible(m_videoView.GetHWND()));
}

void CCefChildDlg::Relayout() {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const int W = client.right, H = client.bottom;
  CefRefPtr<CefBrowser> browser = g_browser.get();
  if (browser && m_firstLayoutPending) {
    CefRefPtr<CefBrowserHost> host = browser->GetHost();
    Place(host->GetWindowHandle(), 0, 0, W, H);
    host->WasResized();
    m_firstLayoutPending = false;
  }
  PlaceOnTop(m_beforeOverDlg.GetHWND(), 0, 0, W, H);
  PlaceOnTop(m_waitScreenShareDlg.GetHWND(), 0, 0, W, H);

  const int role = g_userManager.GetRole();
  const client::host_layout::Plan plan = client::host_layout::PlanRelayout(
      role, g_uiState.load(), g_classState.load(), classroom_link::ScreenSharing(), g_wndBtnTop.load());
  if (plan.sendBeforeOverState) ::SendMessageW(m_beforeOverDlg.GetHWND(), WM_CLASS_BEFORE_OVER_STATE, 0, 0);
  if (plan.hideBeforeOver) Show(m_beforeOverDlg.GetHWND(), false);
  Show(m_waitScreenShareDlg.GetHWND(), plan.showWaitScreenShare);
  if (browser) browser->GetHost()->NotifyMoveOrResizeStarted();

  const client::host_layout::Rect video = VideoRect();
  PlaceOnTop(m_videoView.GetHWND(), video.x, video.y, video.width, video.height);
  if (plan.hideVideo) Show(m_videoView.GetHWND(), false);
  ShowVideoButtons();
  ::SendMessageW(m_videoView.GetHWND(), WM_MOVE, 0, 0);
  if (role == 2 && m_videoView.m_classStartButton) m_videoView.m_classStartButton->SetVisible(true);

  POINT origin{0, 0};
  ::ClientToScreen(m_hWnd, &origin);
  CentreAt(classroom_link::ClassPushDialog(), origin.x + W / 2 - 175, origin.y + H / 2 - 70);
  CentreAt(classroom_link::ClassReceiveDialog(), origin.x + W / 2 - 175, origin.y + H / 2 - 98);

  PlaceOnTop(m_pipButtons.GetHWND(), video.x + 5, video.y + 5, 22, 22);
  ::SendMessageW(m_pipButtons.GetHWND(), WM_MOVE, 0, 0);
  PlaceOnTop(m_fullScreenButtons.GetHWND(), W - 30, plan.fullScreenButtonTop, 22, 22);
  if (plan.showFullScreenButton) Show(m_fullScreenButtons.GetHWND(), true);
  ::SendMessageW(m_fullScreenButtons.GetHWND(), WM_MOVE, 0, 0);
}
