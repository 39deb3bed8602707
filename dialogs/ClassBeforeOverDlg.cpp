#include "dialogs/ClassBeforeOverDlg.h"

#include "platform/win32/synchapi.h"

namespace {
constexpr UINT kBeforeOverState = 6555;  // WM_CLASS_BEFORE_OVER_STATE
}

LRESULT ClassBeforeOverDlg::HandleCustomMessage(UINT uMsg, WPARAM, LPARAM, BOOL& bHandled) {
  if (uMsg == kBeforeOverState) OutputDebugStringW(L"[dialogs] ClassBeforeOverDlg::WM_CLASS_BEFORE_OVER_STATE not built yet\n");
  bHandled = FALSE;
  return 0;
}
