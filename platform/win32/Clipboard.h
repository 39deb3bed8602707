// The clipboard: OpenClipboard ... CloseClipboard with text, bitmaps and registered private
// formats. What is set between Open and Close reaches the desktop's clipboard at CloseClipboard
// (through the desktop backend; without one the clipboard lives in the process). Handles set are
// owned by the clipboard from then on; handles read stay valid until CloseClipboard.
//
// CF_TEXT is UTF-8 here; CF_UNICODETEXT wide text; both name the same text.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/GlobalMemory.h"
#include "platform/win32/wintypes.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_HDROP = 15;

// One thread at a time holds the clipboard open; FALSE while another one does.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Drops what the clipboard held (the next CloseClipboard publishes only what was set since).
BOOL EmptyClipboard();
// data: CF_BITMAP an HBITMAP, CF_TEXT / CF_UNICODETEXT / registered formats an HGLOBAL (text
// zero-terminated). Returns data, or null (and the handle stays the caller's) when the clipboard is
// not open on this thread or the format is not taken.
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
// Private formats by name, from 0xC000 on; the same name gives the same number.
UINT RegisterClipboardFormatW(LPCWSTR name);
// The names given to RegisterClipboardFormatW so far (the desktop backend reads these formats).
std::vector<std::wstring> RegisteredClipboardFormatNames();
// Counts the publications of this process; reading needs no open clipboard.
DWORD GetClipboardSequenceNumber();

// Text helpers over the functions above: the whole exchange in one call.
bool SetClipboardUnicodeText(HWND owner, const wchar_t* text);
bool GetClipboardUnicodeText(HWND owner, std::wstring& text);
