// Until the classroom window's class exists, each function answers its default and says so once.
#include "shell/browser/ClassroomWindowLink.h"

#include "app/Globals.h"
#include "platform/win32/synchapi.h"

namespace classroom_link {

namespace {
void NotYet(const char* member) {
  OutputDebugStringA((std::string("[classroom] CMainWindow::") + member + " not available yet\n").c_str());
}
}  // namespace

bool IsAlive() { return g_mainWindow.load() != nullptr && ::IsWindow(WindowHandle()); }

HWND WindowHandle() {
  if (!g_mainWindow.load()) return nullptr;
  NotYet("GetHWND");
  return nullptr;
}

bool RaisedOnBrowserFocus() {
  NotYet("m_raisedOnBrowserFocus");
  return true;
}

void SetRaisedOnBrowserFocus(bool) { NotYet("m_raisedOnBrowserFocus"); }

void InitClassroom(const std::string&) { NotYet("InitClassroom"); }

MonitorInfo Monitors() {
  NotYet("monitor fields");
  return MonitorInfo();
}

HWND ClassPushDialog() { return nullptr; }
HWND ClassReceiveDialog() { return nullptr; }
bool ScreenSharing() { return false; }

}  // namespace classroom_link
