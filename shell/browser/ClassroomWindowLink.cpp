#include "shell/browser/ClassroomWindowLink.h"

#include "app/Globals.h"
#include "classroom/CMainWindow.h"

namespace classroom_link {

namespace {
HWND g_testWindow = nullptr;
bool* g_testRaised = nullptr;

// The classroom window while it exists; null before it is made and once its window is gone.
CMainWindow* Live() {
  CMainWindow* window = g_mainWindow.load();
  return window && ::IsWindow(window->GetHWND()) ? window : nullptr;
}
}  // namespace

void SetWindowForTesting(HWND window, bool* raisedOnBrowserFocus) {
  g_testWindow = window;
  g_testRaised = raisedOnBrowserFocus;
}

bool IsAlive() { return g_testWindow ? ::IsWindow(g_testWindow) != FALSE : Live() != nullptr; }

HWND WindowHandle() {
  if (g_testWindow) return g_testWindow;
  CMainWindow* window = Live();
  return window ? window->GetHWND() : nullptr;
}

bool RaisedOnBrowserFocus() {
  if (g_testRaised) return *g_testRaised;
  CMainWindow* window = Live();
  return window ? window->m_raisedOnBrowserFocus : true;
}

void SetRaisedOnBrowserFocus(bool raised) {
  if (g_testRaised) *g_testRaised = raised;
  else if (CMainWindow* window = Live()) window->m_raisedOnBrowserFocus = raised;
}

namespace {
std::function<void(const std::string&)>& TestEntry() {
  static std::function<void(const std::string&)> entry;
  return entry;
}
}  // namespace

void SetLessonEntryForTesting(std::function<void(const std::string&)> entry) { TestEntry() = std::move(entry); }

// Runs on the engine's UI thread (the main thread here), as the lesson entry expects.
void InitClassroom(const std::string& lesson) {
  if (TestEntry()) TestEntry()(lesson);
  else if (CMainWindow* window = g_mainWindow.load()) window->InitClassroom(lesson);
}

MonitorInfo Monitors() {
  MonitorInfo info;
  if (CMainWindow* window = Live()) {
    info.count = window->m_monitorCount;
    info.left = window->m_secondMonitor.x;
    info.top = window->m_secondMonitor.y;
    info.width = window->m_secondMonitor.width;
    info.height = window->m_secondMonitor.height;
  }
  return info;
}

HWND ClassPushDialog() {
  CMainWindow* window = Live();
  return window ? window->m_classNewClassPushDlg.GetHWND() : nullptr;
}

HWND ClassReceiveDialog() {
  CMainWindow* window = Live();
  return window ? window->m_classNewClassRecvDlg.GetHWND() : nullptr;
}

bool ScreenSharing() {
  CMainWindow* window = Live();
  return window && window->m_classScreenShareDlg.m_sharing;
}

}  // namespace classroom_link
