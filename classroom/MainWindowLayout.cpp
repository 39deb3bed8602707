// Popup layout and small toolbar actions. The popups are separate windows, not part of the skin's
// layout: the classroom window places them on every WM_MOVE and on hover over some buttons.
#include "app/Globals.h"
#include "classroom/CMainWindow.h"
#include "classroom/ControlGeometry.h"
#include "classroom/PopupGeometry.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"

namespace {

constexpr int kStudent = 3;

// The client rectangle with its origin in screen coordinates.
RECT ClientOnScreen(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  return RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

// Places a window at a rectangle given in screen coordinates; a child window takes it in its
// parent's client coordinates.
void PlaceAt(HWND window, HWND parent, const PopupRect& rect, UINT flags = 0) {
  if (!::IsWindow(window)) return;
  POINT origin{rect.x, rect.y};
  if (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ::ScreenToClient(parent, &origin);
  ::SetWindowPos(window, nullptr, origin.x, origin.y, rect.width, rect.height, flags | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MoveTo(HWND window, const PopupRect& rect) { MovePopup(window, rect.x, rect.y); }

void CentreOver(HWND popup, const RECT& client, SIZE size) { MoveTo(popup, PopupGeometry::Centred(client, size)); }

bool IsOver(const CControlUI* control, CControlUI* target) { return target && control == target; }

}  // namespace

void CMainWindow::LayoutPopups() {
  StoreSecondMonitorRect();
  const RECT client = ClientOnScreen(m_hWnd);

  const bool classroom = g_uiState == 2;
  SetControlVisible(m_ui.maxLayout, classroom);
  SetControlVisible(m_ui.UpdateWndLayout, !classroom);
  if (classroom) {
    ::SendMessageW(m_cefChild.GetHWND(), WM_MOVE, 0, 0);
  } else if (HWND videoView = VideoViewWindow()) {
    ::ShowWindow(videoView, SW_HIDE);
  }
  PlaceAt(m_cefChild.GetHWND(), m_hWnd, PopupGeometry::BrowserChild(client, classroom, m_rightPanelHidden));
  PlaceAt(m_classLoginWaitDlg.GetHWND(), m_hWnd, PopupGeometry::LoginWait(client));
  MoveTo(m_tipDlg.GetHWND(), PopupGeometry::Toast(client));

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
    MoveTo(m_wlanSpeedDlg.GetHWND(),
           PopupGeometry::Above(ControlScreenRect(m_hWnd, over), PopupSize(m_wlanSpeedDlg.GetHWND())));
    m_wlanSpeedDlg.ShowWindow(true, false);
    m_emojiDlg.ShowWindow(false, false);
    m_emojiDlg.shown = false;
    return 0;
  }
  if (IsOver(over, m_ui.btnFace)) {
    // The picker opened by a click stays; the recent ones show only beside a closed picker.
    if (m_emojiDlg.shown) return 0;
    PlaceAt(m_emojiRecentDlg.GetHWND(), m_hWnd, PopupGeometry::RecentEmoji(ControlScreenRect(m_hWnd, over)));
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
  const bool student = g_userManager.GetRole() == kStudent;
  PlaceAt(m_mixerDlg.GetHWND(), m_hWnd, PopupGeometry::Mixer(ControlScreenRect(m_hWnd, m_ui.btnMixer), student));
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
