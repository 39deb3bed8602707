// The program's string table: the texts a Windows program keeps as string resources, read with
// LoadStringW. A program (or its tests) adds its texts at start, each id once; any thread reads.
#pragma once

#include <string>

#include "platform/win32/wintypes.h"

// Copies the string of that id into buffer (at most size - 1 characters, terminated) and returns
// the characters copied; 0 with an empty buffer for an id without a string. With size 0 buffer
// receives a read-only pointer to the whole string (as a const wchar_t**), and its length is
// returned, as on Windows. The instance is not looked at: the process has one table.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);

namespace StringTable {
// False when the id already has a string (the first one stays).
bool Add(UINT id, std::wstring text);

// A string resource defined at static-initialisation time: `StringTable::Entry title{103, L"x"};`
struct Entry {
  Entry(UINT id, const wchar_t* text) { Add(id, text); }
};
}  // namespace StringTable
