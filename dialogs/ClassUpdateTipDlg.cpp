/*
 * Asks whether to take an offered update and carries out the answer. WM_CLASS_SHOW_UPDATE_TIP
 * brings the update dialog's handle in wParam; ShowOffer keeps it, and a click on OK sends
 * WM_CLASS_START_UPDATER back to that window. The check box works apart from the answer: a toggle
 * writes the ini file at once, and IsDeclined reads the same two keys without needing a dialog
 * object.
 */
#include "dialogs/ClassUpdateTipDlg.h"

#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"
#include "platform/win32/PathUtil.h"
#include "platform/win32/profileapi.h"

namespace {

std::wstring ConfigFile() {
  return PathUtil::Join(static_cast<const wchar_t*>(GetProgramFolder()), L"config/derviceconfig.ini");
}

void SetCheckImages(CButtonUI* box, bool checked) {
  if (!box) return;
  const wchar_t* shown = checked ? L"js_130.png" : L"js_125.png";
  box->SetNormalImage(shown);
  box->SetHotImage(shown);
  // The pushed picture is the one of the opposite state, so a held button previews what the click
  // will give.
  box->SetPushedImage(checked ? L"js_125.png" : L"js_130.png");
}

}  // namespace

bool ClassUpdateTipDlg::IsDeclined(const std::wstring& versionText) {
  const std::wstring file = ConfigFile();
  if (::GetPrivateProfileIntW(L"Config", L"autoupdatetip", 0, file.c_str()) != 1) return false;
  wchar_t stored[1024] = {};
  ::GetPrivateProfileStringW(L"Config", L"tipversion", L"", stored, 1024, file.c_str());
  // The texts must match exactly, so a decline stored for one version does not silence the tip for
  // another.
  return versionText == stored;
}

void ClassUpdateTipDlg::InitWindow() {
  ClassConfirmationWnd::InitWindow();
  CControlUI* box = m_PaintManager.FindControl(L"btnNoTipUpdate");
  btnNoTipUpdate = box ? static_cast<CButtonUI*>(box->GetInterface(L"Button")) : nullptr;
  // The box starts unticked whatever the ini file holds; flag and pictures are set together so
  // that they agree.
  m_noTip = false;
  SetCheckImages(btnNoTipUpdate, false);
}

void ClassUpdateTipDlg::ShowOffer(HWND updateDialog) {
  m_updateDialog = updateDialog;
  const HWND main = MainWindow();
  // Another blocking popup holds the classroom window: the offer waits for the menu's check.
  if (main && (!::IsWindowEnabled(main) || !::IsWindowVisible(main))) {
    WriteLog(L"ClassUpdateTipDlg: another popup is up; the update tip is not shown", 1);
    return;
  }
  if (m_pBtnTipText) m_pBtnTipText->SetText(L"发现新版本，是否更新？");
  ShowBlocking();
}

void ClassUpdateTipDlg::ToggleNoTip() {
  const std::wstring file = ConfigFile();
  m_noTip = !m_noTip;
  SetCheckImages(btnNoTipUpdate, m_noTip);
  // Unticking resets only the flag: the old tipversion stays in the file, but IsDeclined returns
  // before reading it.
  if (!m_noTip) {
    ::WritePrivateProfileStringW(L"Config", L"autoupdatetip", L"0", file.c_str());
    return;
  }
  const std::wstring version = g_userManager.GetUpdateOffer().version.GetString();
  ::WritePrivateProfileStringW(L"Config", L"autoupdatetip", L"1", file.c_str());
  ::WritePrivateProfileStringW(L"Config", L"tipversion", version.c_str(), file.c_str());
}

LRESULT ClassUpdateTipDlg::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM, BOOL& bHandled) {
  if (uMsg != WM_CLASS_SHOW_UPDATE_TIP) return 0;
  ShowOffer(reinterpret_cast<HWND>(wParam));
  bHandled = TRUE;
  return 0;
}

void ClassUpdateTipDlg::Notify(TNotifyUI& msg) {
  if (msg.sType != L"click") return;
  // The tip is hidden first because SendMessageW returns only after the update dialog has handled
  // the message.
  if (msg.pSender == m_pBtnOK) {
    ::ShowWindow(m_hWnd, SW_HIDE);
    if (m_updateDialog) ::SendMessageW(m_updateDialog, WM_CLASS_START_UPDATER, 0, 0);
  } else if (msg.pSender == m_pBtnCancle || msg.pSender == m_pBtnClose) {
    Dismiss();
  } else if (msg.pSender == btnNoTipUpdate) {
    ToggleNoTip();
  }
}
