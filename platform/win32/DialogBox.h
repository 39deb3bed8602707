// Modal dialogs from the program's dialog resources (DialogBoxParamW, EndDialog), the dialog
// item helpers, and the keyboard of a dialog in the message loop (IsDialogMessageW: Tab moves
// the focus, Enter is IDOK, Escape IDCANCEL).
#pragma once

#include <string>
#include <vector>

#include "platform/win32/winuser.h"

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// -1 when there is no such dialog resource (or it cannot be made); else what EndDialog gave.
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam);
BOOL EndDialog(HWND dialog, INT_PTR result);
HWND GetDlgItem(HWND dialog, int id);

namespace DialogResources {
struct Control {
  std::wstring className;  // "BUTTON", "EDIT", "STATIC"
  std::wstring text;
  int id = 0;
  DWORD style = 0;  // WS_CHILD | WS_VISIBLE are added
  RECT rect{};      // pixels of the client area
};
struct Dialog {
  std::wstring title;
  int width = 0;  // client area
  int height = 0;
  std::vector<Control> controls;
};
// False when the id is taken already (the first one stays).
bool Add(WORD id, Dialog dialog);
}  // namespace DialogResources
