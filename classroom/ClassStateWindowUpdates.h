// The classroom window brought in line with a class state learned from the teacher or from the video
// view's timer: WM_CLASS_IN_UPDATE_WINDOW (6024) and WM_CLASS_OVER_UPDATE_WINDOW (6025). The handlers
// CMainWindow::OnClassInUpdateWindow and CMainWindow::OnClassOverorBeforeUpdateWindow are these,
// on the window's thread; both ignore wParam and lParam and return 0.
#pragma once

#include "platform/win32/wintypes.h"

class IClassroomHost;

class ClassStateWindowUpdates {
 public:
  static LRESULT OnClassInUpdateWindow(IClassroomHost& host);
  static LRESULT OnClassOverorBeforeUpdateWindow(IClassroomHost& host);
};
