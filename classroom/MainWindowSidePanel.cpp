// The side panel's tabs (chat and members), the teacher-only chat pane, hiding the panel, and the
// system menu.
#include "app/Globals.h"
#include "classroom/CMainWindow.h"
#include "classroom/ControlGeometry.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"
#include "platform/dui/CMenuWnd.h"

namespace {

// Switches the parts of the side panel, each with a member flag that records what is shown. A
// click updates the flag first and then brings the tab, button images and visibility in line with
// it. The quit entry stores the pending action and opens the dialog that fits the state of the
// class.
constexpr int kTeacher = 1;

// The hot image equals the normal one, so hovering changes nothing; only pressing does. A button
// the skin lacks is skipped.
void SetImages(CButtonUI* button, const wchar_t* normalAndHot, const wchar_t* pushed) {
  if (!button) return;
  button->SetNormalImage(normalAndHot);
  button->SetHotImage(normalAndHot);
  button->SetPushedImage(pushed);
}

}  // namespace

void CMainWindow::OnDiscussClick() {
  // The tab is already open, so a second click leaves the images and the focus alone.
  if (!m_memberTabShown) return;
  // Item 0 is the chat and item 1 the members. The two buttons exchange their image pair, which
  // marks the open tab, and the search box belongs to the members alone.
  m_memberTabShown = false;
  if (m_ui.tabs) m_ui.tabs->SelectItem(0);
  SetImages(m_ui.btnDiscuss, L"toolbar.png", L"toolbar1.png");
  SetImages(m_ui.btnMember, L"toolbar1.png", L"toolbar.png");
  SetControlVisible(m_ui.searchedit, false);
  if (m_ui.richSend) m_ui.richSend->SetFocus();
}

void CMainWindow::OnMemberClick() {
  if (m_memberTabShown) return;
  m_memberTabShown = true;
  if (m_ui.tabs) m_ui.tabs->SelectItem(1);
  SetImages(m_ui.btnDiscuss, L"toolbar1.png", L"toolbar.png");
  SetImages(m_ui.btnMember, L"toolbar.png", L"toolbar1.png");
  SetControlVisible(m_ui.searchedit, true);
  // The focus goes to the send box on this tab as well, so the user can go on typing.
  if (m_ui.richSend) m_ui.richSend->SetFocus();
}

void CMainWindow::OnTeacherOnlyClick() {
  // One button toggles between the two panes; its normal and pushed images change places with each
  // click.
  m_teacherOnlyShown = !m_teacherOnlyShown;
  if (m_ui.recvedittabs) m_ui.recvedittabs->SelectItem(m_teacherOnlyShown ? 1 : 0);
  if (m_teacherOnlyShown) SetImages(m_ui.btnTeacherOnly, L"js_130.png", L"js_125.png");
  else SetImages(m_ui.btnTeacherOnly, L"js_125.png", L"js_130.png");
}

void CMainWindow::OnHideRightClick() {
  // Flipped first, because the images and the visibility below are chosen by the new state.
  m_rightPanelHidden = !m_rightPanelHidden;
  if (CButtonUI* button = m_ui.btnHideRight) {
    button->SetNormalImage(m_rightPanelHidden ? L"HideRight3.png" : L"HideRight.png");
    button->SetHotImage(m_rightPanelHidden ? L"HideRight2.png" : L"HideRight1.png");
    button->SetPushedImage(m_rightPanelHidden ? L"HideRight2.png" : L"HideRight1.png");
  }
  SetControlVisible(m_ui.ClientLeft, !m_rightPanelHidden);
  SetControlVisible(m_ui.ClientLeft1, !m_rightPanelHidden);
  // Sent once the columns have changed visibility: this window goes first, then the browser child
  // and the video view, so all three react to the new width.
  SendMessage(WM_MOVE, 0, 0);
  ::SendMessageW(m_cefChild.GetHWND(), WM_MOVE, 0, 0);
  ::SendMessageW(VideoViewWindow(), WM_CLASS_RELAYOUT, 0, 0);
}

void CMainWindow::OnMenuSysClick() {
  if (!m_ui.btnMenuSys) return;
  // The menu needs screen coordinates; it opens with its corner at the button's lower left.
  const RECT button = ControlScreenRect(m_hWnd, m_ui.btnMenuSys);
  auto* menu = new CMenuWnd;  // deletes itself when it closes
  menu->Init(nullptr, L"menu.xml", POINT{button.left, button.bottom}, &m_PaintManager);
}

void CMainWindow::OnMenuHelp() { OutputDebugStringW(L"help\r\n"); }

void CMainWindow::OnMenuQuit() {
  // Stored before either dialog opens, so that it is in place by the time the user answers.
  m_pendingAction = 2;
  // A teacher whose class is running gets the dialog for a running class; everyone else is simply
  // asked to confirm logging out.
  if (g_userManager.GetRole() == kTeacher && g_classState == 1) {
    m_classInDlg.ShowBlocking();
    return;
  }
  m_classOverOrBeforeDlg.SetTipText(L"确定要退出登录吗？");
  m_classOverOrBeforeDlg.ShowBlocking();
}
