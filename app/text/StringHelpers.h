// Small text helpers: replace-all, text between markers, local-time formatting.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32/CString.h"

// Replaces every from by to, left to right, going on behind each inserted text. Nothing happens when
// a pointer is null or from is empty.
void ReplaceAll(std::wstring& text, const wchar_t* from, const wchar_t* to);

// The text after the first begin up to the first end at or behind it; empty when a pointer is null,
// a marker is missing or nothing lies between them.
std::wstring ExtractBetween(const wchar_t* text, const wchar_t* begin, const wchar_t* end);

// The local time of time formatted with wcsftime rules (at most 31 characters); empty when the time
// has no local time or the format is null.
CString FormatTime(std::int64_t time, const wchar_t* format);
