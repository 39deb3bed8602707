#include "classroom/UpdateCheckThread.h"

#include "app/Globals.h"
#include "app/UpdateVersion.h"
#include "app/VersionRecord.h"
#include "classroom/CMainWindow.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"

DWORD UpdateCheckThreadProc(CMainWindow* window) {
  const std::string reply = FetchVersionReply(g_updateUrl, g_userManager.GetRole(), L"UpdateCheckThreadProc");
  const VersionReply parsed = ParseVersionRecord(reply);
  // Every failure ends the check quietly: the reply is in the log.
  if (parsed.kind != VersionReply::Kind::Offer) return 0;
  const VersionRecord& record = parsed.record;
  ClassUpdateDlg::StoreOffer(record);
  if (!IsNewerThanProgram(record.versionText) || !window) return 0;
  // The windows are reached only by messages: their work runs on the main thread.
  const HWND updateDialog = window->m_classUpdateDlg.GetHWND();
  if (record.forced) {
    ::PostMessageW(updateDialog, WM_CLASS_START_UPDATER, 0, 0);
    return 0;
  }
  if (ClassUpdateTipDlg::IsDeclined(record.versionText)) {
    window->m_updateTipDeclined = true;
    return 0;
  }
  ::PostMessageW(window->m_classUpdateTipDlg.GetHWND(), WM_CLASS_SHOW_UPDATE_TIP, reinterpret_cast<WPARAM>(updateDialog), 0);
  return 0;
}
