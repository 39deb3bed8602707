// Popup layout and small toolbar actions. The popups are separate windows, not part of the skin's
// layout: the classroom window places them on every WM_MOVE and on hover over some buttons.
#include <algorithm>

#include "app/Globals.h"
#include "classroom/CMainWindow.h"
#include "classroom/ControlGeometry.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"

namespace {

constexpr int kStudent = 3;
constexpr int kCaptionHeight = 40;
constexpr int kBarHeight = 41;
constexpr int kPanelWidth = 300;
constexpr int kPanelGap = 11;
constexpr int kToastWidth = 320;
constexpr int kToastHeight = 80;
constexpr int kRecentEmojiSize = 123;
constexpr int kRecentEmojiLeftOfButton = 51;
constexpr int kMixerWidth = 140;
constexpr int kMixerStudentHeight = 150;
constexpr int kMixerHeight = 190;
constexpr int kMixerLeftOfButton = 60;
constexpr int kMixerKeepsButtonLeft = 42;

// The client rectangle with its origin in screen coordinates.
RECT ClientOnScreen(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  return RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

// Places a window at a rectangle given in screen coordinates; a child window takes it in its
// parent's client coordinates. Sizes below zero become zero.
void PlaceAt(HWND window, HWND parent, int x, int y, int width, int height) {
  if (!::IsWindow(window)) return;
  if (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD) {
    POINT origin{x, y};
    ::ScreenToClient(parent, &origin);
    x = origin.x;
    y = origin.y;
  }
  ::SetWindowPos(window, nullptr, x, y, std::max(0, width), std::max(0, height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CentreOver(HWND popup, const RECT& client, SIZE size) {
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  MovePopup(popup, client.left + (width - size.cx) / 2, client.top + (height - size.cy) / 2);
}

bool IsOver(const CControlUI* control, CControlUI* target) { return target && control == target; }

}  // namespace

void CMainWindow::LayoutPopups() {
  StoreSecondMonitorRect();
  const RECT client = ClientOnScreen(m_hWnd);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;

  const bool classroom = g_uiState == 2;
  SetControlVisible(m_ui.maxLayout, classroom);
  SetControlVisible(m_ui.UpdateWndLayout, !classroom);
  if (classroom) {
    ::SendMessageW(m_cefChild.GetHWND(), WM_MOVE, 0, 0);
  } else if (HWND videoView = VideoViewWindow()) {
    ::ShowWindow(videoView, SW_HIDE);
  }
  int browserWidth = width;
  int browserHeight = height - kCaptionHeight;
  if (classroom) {
    browserWidth = width - kPanelGap - (m_rightPanelHidden ? 0 : kPanelWidth);
    browserHeight = height - kCaptionHeight - kBarHeight;
  }
  PlaceAt(m_cefChild.GetHWND(), m_hWnd, client.left, client.top + kCaptionHeight, browserWidth, browserHeight);

  PlaceAt(m_classLoginWaitDlg.GetHWND(), m_hWnd, client.left, client.top + kCaptionHeight, width,
          height - kCaptionHeight);
  MovePopup(m_tipDlg.GetHWND(), client.left + width / 2 - kToastWidth / 2, client.top + height / 2 - kToastHeight / 2);

  const SIZE inDlgSize = PopupSize(m_classInDlg.GetHWND());
  CentreOver(m_classTipDlg.GetHWND(), client, PopupSize(m_classTipDlg.GetHWND()));
  CentreOver(m_classInDlg.GetHWND(), client, inDlgSize);
  CentreOver(m_classOverOrBeforeDlg.GetHWND(), client, inDlgSize);
  CentreOver(m_classOffForceline.GetHWND(), client, inDlgSize);
  CentreOver(m_classUpdateTipDlg.GetHWND(), client, PopupSize(m_classUpdateTipDlg.GetHWND()));
  CentreOver(m_classUpdateDlg.GetHWND(), client, PopupSize(m_classUpdateDlg.GetHWND()));
  CentreOver(m_classRecordTipDlg.GetHWND(), client, inDlgSize);
  CentreOver(m_derviceManageDlg.GetHWND(), client, PopupSize(m_derviceManageDlg.GetHWND()));

  ::SendMessageW(VideoViewWindow(), WM_CLASS_RELAYOUT, 0, 0);
  ::SendMessageW(m_classLoginWaitDlg.GetHWND(), WM_MOVE, 0, 0);
}

LRESULT CMainWindow::HandleMouseMove(POINT pt) {
  CControlUI* over = m_PaintManager.FindControl(pt);
  if (over && (over == m_ui.richSend || over == m_ui.richRecv)) return 0;
  if (IsOver(over, m_ui.btnWlanspeed) || IsOver(over, m_ui.btnAssWlanspeed)) {
    const RECT button = ControlScreenRect(m_hWnd, over);
    const SIZE size = PopupSize(m_wlanSpeedDlg.GetHWND());
    MovePopup(m_wlanSpeedDlg.GetHWND(), button.left, button.top - size.cy);
    m_wlanSpeedDlg.ShowWindow(true, false);
    m_emojiDlg.ShowWindow(false, false);
    m_emojiDlg.shown = false;
    return 0;
  }
  if (IsOver(over, m_ui.btnFace)) {
    // The picker opened by a click stays; the recent ones show only beside a closed picker.
    if (m_emojiDlg.shown) return 0;
    const RECT button = ControlScreenRect(m_hWnd, over);
    ::SetWindowPos(m_emojiRecentDlg.GetHWND(), nullptr, button.left - kRecentEmojiLeftOfButton,
                   button.top - kRecentEmojiSize, kRecentEmojiSize, kRecentEmojiSize, SWP_NOZORDER | SWP_NOACTIVATE);
    m_emojiRecentDlg.ShowWindow(true, false);
    m_wlanSpeedDlg.ShowWindow(false, false);
    return 0;
  }
  m_wlanSpeedDlg.ShowWindow(false, false);
  m_emojiRecentDlg.ShowWindow(false, false);
  return 0;
}

void CMainWindow::OnClassClick() {
  m_derviceManageDlg.ShowWindow(false, false);
  m_classTipDlg.ShowBlocking();
}

void CMainWindow::OnMixerClick() {
  if (!m_ui.btnMixer) return;
  const int height = g_userManager.GetRole() == kStudent ? kMixerStudentHeight : kMixerHeight;
  const RECT button = ControlScreenRect(m_hWnd, m_ui.btnMixer);
  const int x = button.left <= kMixerKeepsButtonLeft ? button.left : button.left - kMixerLeftOfButton;
  ::SetWindowPos(m_mixerDlg.GetHWND(), nullptr, x, button.top - height, kMixerWidth, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  m_mixerDlg.ShowWindow(true, true);
}

void CMainWindow::OnAutoSpeakClick() {
  if (!m_classBegun || g_speakMode != 1) return;
  g_speakMode = 2;
  SetControlVisible(m_ui.btnAutoSpeak, false);
  SetControlVisible(m_ui.btnF2Speak, true);
  CloseRoomMic();
  SetVideoMicOn(false);
}
