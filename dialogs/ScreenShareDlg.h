// The screen-region picker of the screen share: the whole screen or a dragged rectangle, written to
// g_shareRect and announced to the classroom window with WM_CLASS_BEGIN_SCREEN_SHARE.
// Stand-in until the picker itself is built: opening it only writes its name to the log.
#pragma once

#include "app/Log.h"
#include "platform/win32/wintypes.h"

class ScreenShareDlg {
 public:
  virtual ~ScreenShareDlg() = default;
  // Opens the picker modeless from its dialog template, without owner.
  virtual BOOL Create(UINT templateId, HWND parent) {
    (void)templateId;
    (void)parent;
    WriteLog(L"ScreenShareDlg::Create", 1);
    return FALSE;
  }
};
