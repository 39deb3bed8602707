// The chat screenshot tool: a region of the screen saved as a picture for the chat input.
// Stand-in until the tool itself is built: opening it only writes its name to the log.
#pragma once

#include "app/Log.h"
#include "platform/win32/wintypes.h"

class CScreenSpyDlg {
 public:
  virtual ~CScreenSpyDlg() = default;
  // Opens the tool modeless from its dialog template, without owner.
  virtual BOOL Create(UINT templateId, HWND parent) {
    (void)templateId;
    (void)parent;
    WriteLog(L"CScreenSpyDlg::Create", 1);
    return FALSE;
  }
};
