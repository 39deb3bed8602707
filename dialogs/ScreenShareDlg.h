// The teacher's screen-region picker for the screen share: the whole screen or a rectangle of the
// frozen screen, written to g_shareRect and announced to the classroom window with
// WM_CLASS_BEGIN_SCREEN_SHARE (wParam 1 full screen, 0 the region).
#pragma once

#include "dialogs/ScreenToolDlg.h"

class ScreenShareDlg : public ScreenToolDlg {
 public:
  static constexpr int kToolbarPicture = 257;
  static constexpr int kHoverCancel = 1;
  static constexpr int kHoverFullScreen = 16;
  static constexpr int kHoverStart = 256;

  ScreenShareDlg();

 protected:
  void OnToolButton(size_t index) override;
};
