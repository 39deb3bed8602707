#include "media/im/OfflineCallBack.h"

#include "app/Globals.h"
#include "app/Log.h"
#include "media/av/VideoViewWindow.h"
#include "classroom/WindowMessages.h"
#include "media/im/MessageManager.h"
#include "platform/win32/synchapi.h"

void OfflineCallBack::OnForceOffline() {
  if (g_uiState != 2) return;
  const auto flags = g_messageManager.GetVideoViewFlags();
  if (flags && flags->imLoggedIn && flags->inAvRoom) {
    flags->forceOffline = true;
    // A video view that is gone makes the send return 0 at once.
    SendMessageW(GetVideoViewWindow(), WM_CLASS_AV_LEAVE, 0, 0);
  }
  OutputDebugStringW(L"forceoffline----------------------\r\n");
  WriteLog(L"forceoffline----------------------", 1);
}
