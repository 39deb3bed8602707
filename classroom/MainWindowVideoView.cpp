// The video view as the classroom window reaches it. Its window is found through the process-wide
// slot the video view fills; its flags and wrapper come with the browser host that holds it.
#include "classroom/CMainWindow.h"
#include "classroom/NotBuiltYet.h"
#include "media/av/VideoViewWindow.h"
#include "media/im/MessageManager.h"

HWND CMainWindow::VideoViewWindow() const { return GetVideoViewWindow(); }

bool CMainWindow::IsImLoggedIn() const {
  const auto flags = g_messageManager.GetVideoViewFlags();
  return flags && flags->imLoggedIn.load();
}

bool CMainWindow::IsVideoMicOn() const { return false; }

void CMainWindow::SetVideoMicOn(bool) { LogNotBuiltYet(L"CMainWindow::SetVideoMicOn"); }

int CMainWindow::CloseRoomMic() {
  LogNotBuiltYet(L"CMainWindow::CloseRoomMic");
  return 1;
}
