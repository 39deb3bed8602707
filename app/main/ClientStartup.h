// Steps of the client's start that do not depend on the browser engine or the display.
#pragma once

#include <string>

// Registers the chat-picture component (and its fallback) and, for a teacher start, the capture
// components; each failure is logged and the start goes on.
void RegisterComComponents(int startRole);

// The program folder's log/<%Y%m%d> day folder, made when missing, whatever the working directory.
void CreateLogFolders();

// Today's local date in a strftime format.
std::wstring LocalDate(const wchar_t* format);
