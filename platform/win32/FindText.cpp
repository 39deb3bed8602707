/*
 * Builds the Find window from plain child controls and reports each user action to the owner
 * through the caller's FINDREPLACEW record. FindTextW keeps the record pointer and the font in the
 * window's two extra slots, where the handlers find them again. Enter, Escape and the two buttons
 * arrive as WM_COMMAND in FindDialogProc, which runs FindNext or Close; both end in Tell, which
 * rewrites the record's Flags and sends the registered message. The record is written in place, so
 * text and flags are the owner's to read while it handles that message.
 */
#include "platform/win32/FindText.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/win32/Bitmap.h"
#include "platform/win32/Controls.h"
#include "platform/win32/DialogBox.h"
#include "platform/win32/GdiObjects.h"

namespace {

constexpr wchar_t kClass[] = L"VekoFindDialog";
constexpr int kEditId = 1152;
constexpr int kMatchCaseId = 1041;
constexpr int kUpId = 1056;
constexpr int kDownId = 1057;

// Slot 0 stays null until FindTextW stores the record, so callers must cope with null for messages
// that come during window creation.
FINDREPLACEW* RecordOf(HWND dialog) { return reinterpret_cast<FINDREPLACEW*>(GetWindowLongPtrW(dialog, 0)); }

void Tell(HWND dialog, DWORD flags) {
  FINDREPLACEW* record = RecordOf(dialog);
  if (!record) return;
  // Only the three hide bits survive from the previous state; the search bits are rebuilt for each
  // message. Flags 0x4001 (hide Up/Down, down) told with FR_FINDNEXT | FR_MATCHCASE become 0x400C,
  // so an old FR_DOWN does not linger.
  record->Flags = (record->Flags & (FR_HIDEUPDOWN | FR_HIDEMATCHCASE | FR_HIDEWHOLEWORD)) | flags;
  static const UINT message = RegisterWindowMessageW(FINDMSGSTRINGW);
  SendMessageW(record->hwndOwner, message, 0, reinterpret_cast<LPARAM>(record));
}

void FindNext(HWND dialog) {
  FINDREPLACEW* record = RecordOf(dialog);
  if (!record) return;
  // wFindWhatLen counts bytes while GetWindowTextW takes characters including the terminator: 80
  // bytes are room for 20 where wchar_t has 4 bytes. Longer text is cut to fit.
  const size_t room = record->wFindWhatLen / sizeof(wchar_t);
  if (room == 0) return;
  GetWindowTextW(GetDlgItem(dialog, kEditId), record->lpstrFindWhat, static_cast<int>(room));
  DWORD flags = FR_FINDNEXT;
  if (SendMessageW(GetDlgItem(dialog, kMatchCaseId), BM_GETCHECK, 0, 0) == BST_CHECKED) flags |= FR_MATCHCASE;
  if (SendMessageW(GetDlgItem(dialog, kDownId), BM_GETCHECK, 0, 0) == BST_CHECKED) flags |= FR_DOWN;
  Tell(dialog, flags);
}

void Close(HWND dialog) {
  // The owner is told first, while the window and its record slot still exist; after
  // DestroyWindow, Tell could no longer look up the record.
  Tell(dialog, FR_DIALOGTERM);
  DestroyWindow(dialog);
}

// The EDIT class's own procedure, to which FindEditProc passes what it does not handle. One
// variable serves several dialogs because each subclasses the same class.
WNDPROC g_editProc = nullptr;

// Enter searches, Escape closes, whatever loop runs.
LRESULT FindEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
    // Posted, not sent: Cancel destroys the dialog and this edit with it, which must not happen
    // while the edit's own procedure is still running.
    PostMessageW(GetParent(hwnd), WM_COMMAND, wParam == VK_RETURN ? IDOK : IDCANCEL, 0);
    return 0;
  }
  return CallWindowProcW(g_editProc, hwnd, message, wParam, lParam);
}

LRESULT FindDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) FindNext(dialog);
      else if (LOWORD(wParam) == IDCANCEL) Close(dialog);
      return 0;
    case WM_CLOSE:
      Close(dialog);
      return 0;
    case WM_DESTROY:
      // The second slot holds the font shared by the controls; it is zero if creation stopped
      // before the font was stored.
      if (HFONT font = reinterpret_cast<HFONT>(GetWindowLongPtrW(dialog, sizeof(LONG_PTR)))) DeleteObject(font);
      return 0;
    default: break;
  }
  return DefWindowProcW(dialog, message, wParam, lParam);
}

HWND Control(HWND dialog, const wchar_t* cls, const wchar_t* text, DWORD style, int id, int x, int y, int w, int h,
             HFONT font) {
  HWND control = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, dialog,
                                 reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  return control;
}

}  // namespace

HWND FindTextW(FINDREPLACEW* record) {
  if (!record || !record->hwndOwner || !record->lpstrFindWhat || record->wFindWhatLen < sizeof(wchar_t)) return nullptr;
  // Runs once per process and keeps the result, so a failed registration makes later calls return
  // null too.
  static const bool registered = [] {
    WNDCLASSEXW wc;
    wc.lpfnWndProc = FindDialogProc;
    // Two pointer-sized slots: the record at offset 0, the font at sizeof(LONG_PTR).
    wc.cbWndExtra = 2 * sizeof(LONG_PTR);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClass;
    return RegisterClassExW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  RECT owner{};
  GetWindowRect(record->hwndOwner, &owner);
  const int width = 352, height = 104;
  HWND dialog = CreateWindowExW(0, kClass, L"Find", WS_POPUP | WS_CAPTION | WS_SYSMENU, owner.left + 60, owner.top + 60,
                                width, height, record->hwndOwner, nullptr, nullptr, nullptr);
  if (!dialog) return nullptr;
  SetWindowLongPtrW(dialog, 0, reinterpret_cast<LONG_PTR>(record));
  HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Sans");
  SetWindowLongPtrW(dialog, sizeof(LONG_PTR), reinterpret_cast<LONG_PTR>(font));
  Control(dialog, L"STATIC", L"Find what:", SS_LEFT, -1, 8, 12, 70, 20, font);
  // The edit starts with the buffer's present contents, so the caller must pass a terminated
  // string, even if an empty one.
  HWND edit = Control(dialog, L"EDIT", record->lpstrFindWhat, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kEditId, 80, 10,
                      170, 24, font);
  g_editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FindEditProc)));
  Control(dialog, L"BUTTON", L"Find Next", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 262, 10, 82, 24, font);
  Control(dialog, L"BUTTON", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 262, 40, 82, 24, font);
  HWND matchCase = Control(dialog, L"BUTTON", L"Match case", BS_AUTOCHECKBOX | WS_TABSTOP, kMatchCaseId, 8, 48, 110, 22, font);
  // Hidden controls are still created and keep their check state, which FindNext reads. A preset
  // FR_MATCHCASE is therefore reported even when the box is not shown.
  if (record->Flags & FR_HIDEMATCHCASE) ShowWindow(matchCase, SW_HIDE);
  if (record->Flags & FR_MATCHCASE) SendMessageW(matchCase, BM_SETCHECK, BST_CHECKED, 0);
  HWND up = Control(dialog, L"BUTTON", L"Up", BS_AUTORADIOBUTTON | WS_GROUP, kUpId, 140, 48, 50, 22, font);
  HWND down = Control(dialog, L"BUTTON", L"Down", BS_AUTORADIOBUTTON, kDownId, 196, 48, 60, 22, font);
  // Exactly one direction starts checked; without FR_DOWN that is Up.
  SendMessageW((record->Flags & FR_DOWN) ? down : up, BM_SETCHECK, BST_CHECKED, 0);
  if (record->Flags & FR_HIDEUPDOWN) {
    ShowWindow(up, SW_HIDE);
    ShowWindow(down, SW_HIDE);
  }
  ShowWindow(dialog, SW_SHOW);
  SetFocus(edit);
  return dialog;
}
