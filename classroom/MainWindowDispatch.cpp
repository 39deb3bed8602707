// Event dispatch of the classroom window: the controls' notifications, the window messages before
// the toolkit handles them, and the client's own messages.
#include <cstdint>
#include <climits>
#include <memory>
#include <string>

#include "app/Log.h"
#include "app/text/TextConversions.h"
#include "app/FileHelpers.h"
#include "classroom/CMainWindow.h"
#include "classroom/EmojiCellIndex.h"
#include "classroom/WindowMessages.h"
#include "platform/dui/CMenuWnd.h"

namespace {

constexpr UINT kSendEditRequestResize = 2048;  // the rich edit's notification code (EN_REQUESTRESIZE area)
constexpr UINT kEnLink = 1803;                 // EN_LINK

constexpr int kEmojiCellsPerRow = 14;
constexpr int kRecentEmojiCellsPerRow = 4;

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

const std::vector<CMainWindow::ClickRoute>& CMainWindow::ClickRoutes() {
  static const std::vector<ClickRoute> routes = {
      {L"btnMinSys", &CMainWindow::OnMinClick},
      {L"btnMaxSys", &CMainWindow::OnMaxClick},
      {L"btnRestoreSys", &CMainWindow::OnRestoreClick},
      {L"btnCloseSys", &CMainWindow::OnCloseClick},
      {L"btnSendText", &CMainWindow::OnSendTextClick},
      {L"btnClass", &CMainWindow::OnClassClick},
      {L"btnMixer", &CMainWindow::OnMixerClick},
      {L"btnAutoSpeak", &CMainWindow::OnAutoSpeakClick},
      {L"btnF2Speak", &CMainWindow::OnF2SpeakClick},
      {L"btnAllowRaiseHand", &CMainWindow::OnAllowRaiseHandClick},
      {L"btnBanRaiseHand", &CMainWindow::OnBanRaiseHandClick},
      {L"btnFace", &CMainWindow::OnFaceClick},
      {L"btnScreenSpy", &CMainWindow::OnScreenSpyClick},
      {L"btnPushClass", &CMainWindow::OnPushClassClick},
      {L"btnFlower", &CMainWindow::OnFlowerClick},
      {L"btnPraise", &CMainWindow::OnPraiseClick},
      {L"btnPlayMusic", &CMainWindow::OnPlayMusicClick},
      {L"btnAssPlayMusic", &CMainWindow::OnAssPlayMusicClick},
      {L"btnStopPlayMusic", &CMainWindow::OnStopPlayMusicClick},
      {L"btnStopAssPlayMusic", &CMainWindow::OnStopAssPlayMusicClick},
      {L"btnOpenCamera", &CMainWindow::OnOpenCameraClick},
      {L"btnCloseCamera", &CMainWindow::OnCloseCameraClick},
      {L"btnDiscuss", &CMainWindow::OnDiscussClick},
      {L"btnMember", &CMainWindow::OnMemberClick},
      {L"btnClearSeats", &CMainWindow::OnClearSeatsClick},
      {L"btnTeacherOnly", &CMainWindow::OnTeacherOnlyClick},
      {L"serachbarText", &CMainWindow::OnSerachbarTextClick},
      {L"btnHideRight", &CMainWindow::OnHideRightClick},
      {L"btnReturnMain", &CMainWindow::OnReturnMainClick},
      {L"btnMenuSys", &CMainWindow::OnMenuSysClick},
      {L"btnBeginRecord", &CMainWindow::StartRecording},
      {L"btnBeginRecordAss", &CMainWindow::StartRecording},
      {L"btnStopRecord", &CMainWindow::StopRecording},
      {L"btnStopRecordAss", &CMainWindow::StopRecording},
  };
  return routes;
}

const std::vector<CMainWindow::MenuRoute>& CMainWindow::MenuRoutes() {
  static const std::vector<MenuRoute> routes = {
      {L"Menu_Update", &CMainWindow::OnMenuUpdate},
      {L"Menu_Help", &CMainWindow::OnMenuHelp},
      {L"Menu_Quit", &CMainWindow::OnMenuQuit},
      {L"Menu_SysMix", &CMainWindow::OnMenuSysMix},
      {L"Menu_WYCloud", &CMainWindow::OnMenuWYCloud},
      {L"Menu_QQ", &CMainWindow::OnMenuQQ},
      {L"Menu_KuWo", &CMainWindow::OnMenuKuWo},
      {L"Menu_KuGou", &CMainWindow::OnMenuKuGou},
      {L"Menu_DuoMi", &CMainWindow::OnMenuDuoMi},
      {L"MenuSendEdit_Cut", &CMainWindow::OnSendEditCut},
      {L"MenuSendEdit_Copy", &CMainWindow::OnSendEditCopy},
      {L"MenuSendEdit_Paste", &CMainWindow::OnSendEditPaste},
      {L"MenuSendEdit_SelAll", &CMainWindow::OnSendEditSelAll},
      {L"MenuSendEdit_SaveAs", &CMainWindow::OnSendEditSaveAs},
      {L"MenuRecvEdit_Copy", &CMainWindow::OnRecvEditCopy},
      {L"MenuRecvEdit_SaveAs", &CMainWindow::OnRecvEditSaveAs},
      {L"MenuRecvEdit_SelAll", &CMainWindow::OnRecvEditSelAll},
      {L"MenuRecvEdit_Clear", &CMainWindow::OnRecvEditClear},
      {L"MenuTeacherOnlyEdit_Copy", &CMainWindow::OnTeacherOnlyEditCopy},
      {L"MenuTeacherOnlyEdit_SelAll", &CMainWindow::OnTeacherOnlyEditSelAll},
      {L"MenuTeacherOnlyEdit_SaveAs", &CMainWindow::OnTeacherOnlyEditSaveAs},
      {L"MenuTeacherOnlyEdit_Clear", &CMainWindow::OnTeacherOnlyEditClear},
  };
  return routes;
}

const std::vector<CMainWindow::MessageRoute>& CMainWindow::WindowMessageRoutes() {
  static const std::vector<MessageRoute> routes = {
      {WM_CLASS_1025, &CMainWindow::OnMessage1025},
      {WM_CLASS_MENU_CLICK, &CMainWindow::OnMenuClick},
      {WM_CLASS_CHAT_ARRIVED, &CMainWindow::OnNewChatLines},
      {WM_CLASS_MEMBER_MIC_CLICK, &CMainWindow::OnMemberMicButton},
      {WM_CLASS_MEMBER_TEXT_BAN_CLICK, &CMainWindow::OnMemberTextBanButton},
      {WM_CLASS_RAISE_HAND_TIP, &CMainWindow::OnRaiseHandModeTip},
      {WM_CLASS_SCREEN_SHARE_REOPEN, &CMainWindow::OnScreenShareReopen},
      {WM_CLASS_BEGIN_SCREEN_SHARE, &CMainWindow::OnBeginScreenShareSDK},
      {WM_CLASS_SCREEN_SHARE_3364, &CMainWindow::OnIgnoredShareMessage},
      {WM_CLASS_SCREEN_SHARE_3366, &CMainWindow::OnIgnoredShareMessage},
      {WM_CLASS_INSERT_EMOJI, &CMainWindow::OnInsertEmojiMessage},
      {WM_CLASS_INSERT_RECENT_EMOJI, &CMainWindow::OnInsertEmojiMessage},
      {WM_CLASS_ENTER_LECTURE, &CMainWindow::OnEnterLecture},
  };
  return routes;
}

const std::vector<CMainWindow::MessageRoute>& CMainWindow::CustomMessageRoutes() {
  static const std::vector<MessageRoute> routes = {
      {WM_TIMER, &CMainWindow::OnTimerMessage},
      {WM_CLASS_IN_UPDATE_WINDOW, &CMainWindow::OnClassInUpdateWindow},
      {WM_CLASS_OVER_UPDATE_WINDOW, &CMainWindow::OnClassOverorBeforeUpdateWindow},
      {WM_CLASS_ALLOW_RAISE_HAND, &CMainWindow::OnAllowraisehand},
      {WM_CLASS_BAN_RAISE_HAND, &CMainWindow::OnBanraisehand},
      {WM_CLASS_CLEAR_QUESTION_SEATS, &CMainWindow::OnClearquestionseats},
      {WM_CLASS_RAISE_HAND_SUCCESS, &CMainWindow::OnRaisehandsuccess},
      {WM_CLASS_RAISE_HAND_FAIL, &CMainWindow::OnRaisehandfail},
      {WM_CLASS_BEGIN_CLASS, &CMainWindow::OnBeginclass},
      {WM_CLASS_END_CLASS, &CMainWindow::OnEndclass},
      {WM_CLASS_PUSH_CLASS_CARD, &CMainWindow::OnPushclass},
      {WM_CLASS_COURSE_CARD_READY, &CMainWindow::OnCourseCardReady},
      {WM_CLASS_OPEN_MIC, &CMainWindow::OnOpenmic},
      {WM_CLASS_CLOSE_MIC, &CMainWindow::OnClosemic},
      {WM_CLASS_BAN_TEXT, &CMainWindow::OnBantext},
      {WM_CLASS_ALLOW_TEXT, &CMainWindow::OnAllowtext},
      {WM_CLASS_OPEN_CAMERA, &CMainWindow::OnOpencamera},
      {WM_CLASS_CLOSE_CAMERA, &CMainWindow::OnClosecamera},
      {WM_CLASS_APPLY_RAISE_HAND, &CMainWindow::OnApplyraisehand},
      {WM_CLASS_IM_CONNECTION, &CMainWindow::OnImConnectionChanged},
      {WM_CLASS_RESTORE_DEVICES, &CMainWindow::OnRestoreDevices},
      {WM_CLASS_REOPEN_AV, &CMainWindow::OnStopCameraDevice},
      {WM_CLASS_RESTORE_WINDOW, &CMainWindow::OnRestoreWindow},
      {WM_CLASS_STUDENT_QUIT, &CMainWindow::OnStudentLeaveConfirmed},
      {WM_CLASS_TEACHER_QUIT, &CMainWindow::OnTeacherLeaveConfirmed},
      {WM_CLASS_QUIT_AFTER_CLASS, &CMainWindow::OnEndClassLeaveConfirmed},
      {WM_CLASS_OUTLINE_LOGIN, &CMainWindow::OnOutLineLogin},
      {WM_CLASS_OUTLINE_EXIT, &CMainWindow::OnOutLineExit},
      {WM_CLASS_RECONNECT_SERVER, &CMainWindow::OnReconnServer},
      {WM_CLASS_LOGIN_WAIT, &CMainWindow::OnLoginWait},
      {WM_CLASS_BEGIN_SCREEN_SHARE_RECV, &CMainWindow::OnBeginScreenShareRecv},
      {WM_CLASS_END_SCREEN_SHARE_RECV, &CMainWindow::OnEndScreenShareRecv},
      {WM_CLASS_SCREENSHOT_READY, &CMainWindow::OnScreenshotReadyMessage},
  };
  return routes;
}

void CMainWindow::Notify(TNotifyUI& msg) {
  if (msg.sType == DUI_MSGTYPE_CLICK) {
    // First match wins, in the order of the click table.
    for (const auto& [control, handler] : m_clickTargets) {
      if (control != msg.pSender) continue;
      (this->*handler)();
      return;
    }
    return;
  }
  if (msg.sType == DUI_MSGTYPE_SETFOCUS || msg.sType == DUI_MSGTYPE_KILLFOCUS) {
    const bool focused = msg.sType == DUI_MSGTYPE_SETFOCUS;
    if (msg.pSender && msg.pSender == m_ui.richRecv) m_recvFocused = focused;
    else if (msg.pSender && msg.pSender == m_ui.richRecvTeacher) m_recvTeacherFocused = focused;
    return;
  }
  if (msg.sType == DUI_MSGTYPE_WINDOWINIT) SendMessage(WM_MOVE, 0, 0);
}

LRESULT CMainWindow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_ACTIVATE) m_wlanSpeedDlg.ShowWindow(false, false);
  const bool sendEditFocused = m_ui.richSend && m_PaintManager.GetFocus() == m_ui.richSend;
  switch (uMsg) {
    case WM_MOVE:
      LayoutPopups();
      break;
    case WM_PAINT:
      if (sendEditFocused) m_ui.richSend->Invalidate();
      break;
    case WM_TIMER:
      break;
    case WM_MOUSEMOVE:
      HandleMouseMove(PointOf(lParam));
      break;
    case WM_LBUTTONDOWN:
      HandleLButtonDown(PointOf(lParam));
      break;
    case WM_LBUTTONUP:
      HandleLButtonUp(PointOf(lParam));
      break;
    case WM_LBUTTONDBLCLK:
      OpenChatPicture(PointOf(lParam));
      break;
    case WM_RBUTTONDOWN:
      return ShowEditMenu(PointOf(lParam));
    case WM_KEYDOWN:
      if (sendEditFocused && wParam == 0x56 && (::GetKeyState(VK_CONTROL) & 0x8000)) {
        PasteIntoSendEdit();
        return 1;
      }
      if (sendEditFocused && wParam == static_cast<WPARAM>(VK_RETURN)) {
        SendChatText();
        return 1;
      }
      break;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->code == kSendEditRequestResize) return OnSendEditNotify(lParam);
      if (header && header->code == kEnLink) return OnRecvEditLink(lParam);
      break;
    }
    case WM_SETFOCUS: {
      BOOL handled = TRUE;
      OnSetFocus(uMsg, wParam, lParam, handled);
      return 0;
    }
    case WM_KILLFOCUS: {
      BOOL handled = TRUE;
      OnKillFocus(uMsg, wParam, lParam, handled);
      return 0;
    }
    case WM_NCLBUTTONDOWN:
      if (!m_captionDragEnabled) return 0;
      break;
    case WM_NCLBUTTONDBLCLK:
      return 0;  // the caption never maximises the window
    default:
      for (const MessageRoute& route : WindowMessageRoutes()) {
        if (route.id != uMsg) continue;
        BOOL handled = TRUE;
        return (this->*route.handler)(uMsg, wParam, lParam, handled);
      }
      break;
  }
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

LRESULT CMainWindow::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  for (const MessageRoute& route : CustomMessageRoutes()) {
    if (route.id != uMsg) continue;
    return (this->*route.handler)(uMsg, wParam, lParam, bHandled);
  }
  bHandled = FALSE;
  return 0;
}

LRESULT CMainWindow::OnTimerMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  OnTimer(uMsg, wParam, lParam, bHandled);
  bHandled = FALSE;
  return 0;
}

LRESULT CMainWindow::OnMessage1025(UINT, WPARAM, LPARAM, BOOL&) { return 0; }

LRESULT CMainWindow::OnIgnoredShareMessage(UINT, WPARAM, LPARAM, BOOL&) { return 0; }

LRESULT CMainWindow::OnMenuClick(UINT, WPARAM wParam, LPARAM, BOOL&) {
  // The menu keeps its item name: valid during the send only.
  const auto* item = reinterpret_cast<const CDuiString*>(wParam);
  if (item) {
    for (const MenuRoute& route : MenuRoutes()) {
      if (*item != route.item) continue;
      (this->*route.handler)();
      break;
    }
  }
  m_menuClosed = true;
  return 0;
}

LRESULT CMainWindow::OnEnterLecture(UINT, WPARAM wParam, LPARAM, BOOL&) {
  // The sender made the text with new; it is ours now.
  const std::unique_ptr<std::string> json(reinterpret_cast<std::string*>(wParam));
  if (!json) {
    WriteLog(L"CMainWindow::OnEnterLecture: no lesson text", 1);
    return 0;
  }
  InitClassroom(std::move(*json));
  return 0;
}

LRESULT CMainWindow::OnInsertEmojiMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  // A cell outside its row or a negative row names no emoji; the picker's count is checked on.
  const bool recent = uMsg == WM_CLASS_INSERT_RECENT_EMOJI;
  const int cellsPerRow = recent ? kRecentEmojiCellsPerRow : kEmojiCellsPerRow;
  if (!EmojiCellIndex(wParam, lParam, cellsPerRow, INT32_MAX)) return 0;
  return recent ? OnInsertRecentEmoji(uMsg, wParam, lParam, bHandled) : OnInsertEmoji(uMsg, wParam, lParam, bHandled);
}

LRESULT CMainWindow::OnScreenshotReadyMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  const auto* path = reinterpret_cast<const wchar_t*>(wParam);
  if (!path || !*path || !FileExists(path)) return 0;  // nothing was saved
  return OnScreenshotReady(uMsg, wParam, lParam, bHandled);
}

LRESULT CMainWindow::OnRestoreWindow(UINT, WPARAM, LPARAM, BOOL&) {
  SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  return 0;
}
