// The video view as the classroom window reaches it: a child of the browser host.
#include "classroom/CMainWindow.h"
#include "media/im/MessageManager.h"

CVideoViewDlg& CMainWindow::VideoView() { return m_cefChild.VideoView(); }

HWND CMainWindow::VideoViewWindow() { return VideoView().GetHWND(); }

bool CMainWindow::IsVideoMicOn() { return VideoView().m_micOn.load(); }

void CMainWindow::SetVideoMicOn(bool on) { VideoView().m_micOn = on; }

int CMainWindow::CloseRoomMic() { return VideoView().m_sdkWrapper.CloseMic(); }
