// What the browser shell reads and calls of the classroom window (g_mainWindow). Every function
// is safe while no classroom window exists: it then does nothing and answers the default.
#pragma once

#include <functional>
#include <string>

#include "platform/win32/winuser.h"

namespace classroom_link {

// g_mainWindow is set and its window still exists.
bool IsAlive();
HWND WindowHandle();
bool RaisedOnBrowserFocus();
void SetRaisedOnBrowserFocus(bool raised);
// The lesson entry, with the lesson JSON as narrow text.
void InitClassroom(const std::string& lesson);
// Tests stand in for the classroom window's handle and focus flag (null restores them).
void SetWindowForTesting(HWND window, bool* raisedOnBrowserFocus);
// Tests stand in for the lesson entry (an empty function restores it).
void SetLessonEntryForTesting(std::function<void(const std::string&)> entry);

// The monitors as the classroom window keeps them.
struct MonitorInfo {
  int count = 1;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
MonitorInfo Monitors();
// The course-invitation windows to centre over the browser host (null while none exists).
HWND ClassPushDialog();
HWND ClassReceiveDialog();
// A screen share runs (the share frame's flag).
bool ScreenSharing();

}  // namespace classroom_link
