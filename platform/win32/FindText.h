// The modeless Find dialog (FindTextW with FINDREPLACEW): a text, "Match case", Up / Down, and the
// Find Next and Cancel buttons. It tells its owner with the registered message FINDMSGSTRINGW:
// FR_FINDNEXT (with FR_MATCHCASE and FR_DOWN as chosen) for each search, FR_DIALOGTERM when it
// closes (and it is destroyed then).
#pragma once

#include "platform/win32/winuser.h"

constexpr wchar_t FINDMSGSTRINGW[] = L"commdlg_FindReplace";

constexpr DWORD FR_DOWN = 0x00000001;
constexpr DWORD FR_WHOLEWORD = 0x00000002;
constexpr DWORD FR_MATCHCASE = 0x00000004;
constexpr DWORD FR_FINDNEXT = 0x00000008;
constexpr DWORD FR_DIALOGTERM = 0x00000040;
constexpr DWORD FR_HIDEUPDOWN = 0x00004000;
constexpr DWORD FR_HIDEMATCHCASE = 0x00008000;
constexpr DWORD FR_HIDEWHOLEWORD = 0x00010000;

struct FINDREPLACEW {
  DWORD lStructSize = sizeof(FINDREPLACEW);
  HWND hwndOwner = nullptr;
  HINSTANCE hInstance = nullptr;
  DWORD Flags = 0;
  LPWSTR lpstrFindWhat = nullptr;
  LPWSTR lpstrReplaceWith = nullptr;
  WORD wFindWhatLen = 0;  // bytes of lpstrFindWhat
  WORD wReplaceWithLen = 0;
  LPARAM lCustData = 0;
  void* lpfnHook = nullptr;
  LPCWSTR lpTemplateName = nullptr;
};

// The dialog, shown; null without an owner or a buffer. The record must live as long as it.
HWND FindTextW(FINDREPLACEW* findReplace);
