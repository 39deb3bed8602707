// Path texts, existence tests and non-recursive deletion. Null or empty paths give empty results.
#pragma once

#include <string>

#include "platform/win32/wintypes.h"

// Backslashes become '/', then the text up to and including the last '/'; the whole converted text
// when it has no '/'.
std::wstring GetDirectoryPart(LPCWSTR path);

// The text after the last '.' of the last path component; "" when that component has no '.'.
std::wstring GetFileExtension(LPCWSTR path);

// True for an existing file, folder or link.
bool FileExists(LPCWSTR path);
// True for an existing folder (a link to a folder counts, as on Windows).
bool DirectoryExists(LPCWSTR path);

// Deletes the files and links directly in folder and removes its empty sub-folders; does not descend
// and never follows a link. A folder that is itself a link is left alone. Always 1.
int DeleteFolderContents(LPCWSTR folder);

// Deletes every folder/*.log directly in folder. Always 1.
int DeleteLogFiles(LPCWSTR folder);
