#include "media/im/TIMUserConnCallBack.h"

#include "app/Globals.h"
#include "app/Log.h"
#include "classroom/WindowMessages.h"
#include "media/im/MessageManager.h"
#include "platform/win32/synchapi.h"

void TIMUserConnCallBack::OnConnected() {
  if (g_uiState != 2 || !g_mainWindow) return;
  OutputDebugStringW(L"inline----------------------\r\n");
  // A main window that is gone makes the send return 0 at once.
  SendMessageW(g_messageManager.GetMainWindowHandle(), WM_CLASS_IM_CONNECTION, 1, 0);
}

void TIMUserConnCallBack::OnDisconnected() {
  if (g_uiState != 2) return;
  // The flags are shared, not read through the window: the video view may not exist (any more).
  const auto flags = g_messageManager.GetVideoViewFlags();
  if (flags && flags->imLoggedIn && !flags->forceOffline && g_mainWindow) {
    SendMessageW(g_messageManager.GetMainWindowHandle(), WM_CLASS_IM_CONNECTION, 0, 0);
  }
  OutputDebugStringW(L"outline----------------------\r\n");
  WriteLog(L"outline----------------------", 1);
}
