#include "dialogs/ClassWaitScreenShareDlg.h"

#include "platform/win32/synchapi.h"

void ClassWaitScreenShareDlg::Notify(TNotifyUI& msg) {
  if (msg.sType == L"click") OutputDebugStringW(L"[dialogs] ClassWaitScreenShareDlg::Notify click not built yet\n");
}
