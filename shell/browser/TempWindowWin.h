// The hidden 1 x 1 window that parents a popup browser until its root window exists. One per
// process, owned by the root window manager; never shown. Main thread.
#pragma once

#include "platform/win32/winuser.h"

namespace client {

class TempWindowWin {
 public:
  TempWindowWin();
  ~TempWindowWin();
  TempWindowWin(const TempWindowWin&) = delete;
  TempWindowWin& operator=(const TempWindowWin&) = delete;

  // Null while there is no temporary window.
  static HWND GetWindowHandle();

 private:
  HWND hwnd_ = nullptr;
};

}  // namespace client
